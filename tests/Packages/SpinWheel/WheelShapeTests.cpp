/*
 * Checks the painter paths that the wheel's shapes produce for a given rectangle. Angles start at
 * 3 o'clock and grow clockwise, because y points down on screen. Corner points are compared
 * through the path's elements, and filled areas by asking whether sample points lie inside.
 */
#include "Packages/SpinWheel/Sources/Shapes/Triangle.h"
#include "Packages/SpinWheel/Sources/Shapes/WheelSliceArcShape.h"
#include "Packages/SpinWheel/Sources/Shapes/WheelSliceRadialBordersShape.h"
#include "Packages/SpinWheel/Sources/Shapes/WheelSliceShape.h"

#include <QPainterPath>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

using namespace SpinWheel;

namespace {

using std::numbers::pi;

// The tolerance absorbs rounding in the trigonometry: cos(π/2) in double precision is about 6e-17,
// not 0.
void expectNear(QPointF actual, QPointF expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

// Lists the path's elements, which for curves include the control points and not just points on
// the outline.
std::vector<QPointF> points(const QPainterPath &path) {
    std::vector<QPointF> result;
    for (int i = 0; i < path.elementCount(); ++i)
        result.emplace_back(path.elementAt(i));
    return result;
}

} // namespace

TEST(WheelSliceShapeTest, QuarterWedgeRunsClockwiseOnScreenFromTheCentre) {
    // The rectangle is not square on purpose: the radius is half the shorter side, 50, around the
    // centre (100, 50).
    const QPainterPath path = WheelSliceShape{0, pi / 2}.path(QRectF(0, 0, 200, 100));
    ASSERT_GT(path.elementCount(), 3);
    EXPECT_TRUE(path.elementAt(0).isMoveTo());
    expectNear(path.elementAt(0), QPointF(100, 50));
    expectNear(path.elementAt(1), QPointF(150, 50)); // the arc's start, by a straight line
    // The two straight sides are equally long, so half the path's length falls in the middle of
    // the arc, at π/4.
    expectNear(path.pointAtPercent(0.5),
               QPointF(100 + 50 * std::cos(pi / 4), 50 + 50 * std::sin(pi / 4)));
    expectNear(path.elementAt(path.elementCount() - 1), QPointF(100, 50)); // closed
    EXPECT_TRUE(path.contains(QPointF(120, 70)));
    EXPECT_FALSE(path.contains(QPointF(120, 30))); // above the centre: the other way round
    const QRectF bounds = path.boundingRect();
    EXPECT_NEAR(bounds.left(), 100, 1e-9);
    EXPECT_NEAR(bounds.top(), 50, 1e-9);
    EXPECT_NEAR(bounds.right(), 150, 1e-9);
    EXPECT_NEAR(bounds.bottom(), 100, 1e-9);
}

TEST(WheelSliceShapeTest, WedgeThatEndsBeforeItStartsWrapsForward) {
    // From 3π/2 (top) to π/2 + 2π… written as start > end: the sweep goes clockwise a half turn.
    const QPainterPath path = WheelSliceShape{1.5 * pi, 0.5 * pi}.path(QRectF(0, 0, 100, 100));
    // The sweep is π/2 − 3π/2 + 2π = π, from the top through 3 o'clock to the bottom.
    EXPECT_TRUE(path.contains(QPointF(80, 50))); // right half
    EXPECT_FALSE(path.contains(QPointF(20, 50)));
    // A full turn or more is a whole disc.
    const QPainterPath disc = WheelSliceShape{0, 2 * pi}.path(QRectF(0, 0, 100, 100));
    for (QPointF p : {QPointF(80, 50), QPointF(20, 50), QPointF(50, 20), QPointF(50, 80)})
        EXPECT_TRUE(disc.contains(p));
}

TEST(WheelSliceArcShapeTest, ArcIsOpenAndInsetFromTheRim) {
    const QPainterPath path = WheelSliceArcShape{0, pi / 2, 10}.path(QRectF(0, 0, 100, 100));
    EXPECT_TRUE(path.elementAt(0).isMoveTo());
    expectNear(path.elementAt(0), QPointF(90, 50));
    expectNear(path.currentPosition(), QPointF(50, 90));
    // The arc's radius is 50 − 10 = 40, and its control points lie further out than that. A line
    // to the centre would add a point at distance 0.
    for (const QPointF &p : points(path))
        EXPECT_GT(std::hypot(p.x() - 50, p.y() - 50), 39.0); // never through the centre

    // An inset beyond the radius leaves a single point at the centre.
    const QPainterPath point = WheelSliceArcShape{0, pi / 2, 60}.path(QRectF(0, 0, 100, 100));
    // Without this an empty path would pass, as the loop would have nothing to check.
    ASSERT_GT(point.elementCount(), 0);
    for (const QPointF &p : points(point))
        expectNear(p, QPointF(50, 50));
    const QPainterPath nan =
        WheelSliceArcShape{0, pi / 2, std::nan("")}.path(QRectF(0, 0, 100, 100));
    // A NaN that reached a coordinate would fail here, since no comparison with NaN holds.
    for (const QPointF &p : points(nan))
        expectNear(p, QPointF(50, 50));
}

TEST(WheelSliceRadialBordersShapeTest, DrawsOnlyTheStartLine) {
    // Ends before and after the start at π must all give the same line, from the centre to 9
    // o'clock.
    for (double end : {0.0, 1.0, 4.0}) {
        const QPainterPath path =
            WheelSliceRadialBordersShape{pi, end}.path(QRectF(0, 0, 100, 100));
        ASSERT_EQ(path.elementCount(), 2);
        expectNear(path.elementAt(0), QPointF(50, 50));
        expectNear(path.elementAt(1), QPointF(0, 50));
    }
}

TEST(TriangleTest, FillsTheRectanglePointingUp) {
    const QPainterPath path = Triangle{}.path(QRectF(10, 20, 40, 30));
    ASSERT_GE(path.elementCount(), 4);
    // The rectangle spans x 10 to 50 and y 20 to 50, so the tip is at the middle of the top edge,
    // x = 30.
    expectNear(path.elementAt(0), QPointF(30, 20));
    expectNear(path.elementAt(1), QPointF(50, 50));
    expectNear(path.elementAt(2), QPointF(10, 50));
    expectNear(path.elementAt(path.elementCount() - 1), QPointF(30, 20)); // closed
}
