#include "Packages/SpinWheel/Sources/Engine/SpinWheelConstants.h"
#include "Packages/SpinWheel/Sources/Engine/WheelGestureMath.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <optional>

using namespace SpinWheel;
using namespace SpinWheel::WheelGestureMath;

namespace {

using std::numbers::pi;
const QSizeF wheel(200, 200); // centre (100, 100)

// The point at screen angle `angle` and distance `radius` from the wheel's centre.
QPointF at(double angle, double radius = 80) {
    return QPointF(100 + radius * std::cos(angle), 100 + radius * std::sin(angle));
}

} // namespace

TEST(WheelGestureMathTest, ScreenAnglesGrowClockwiseFromThreeOClock) {
    const struct {
        QPointF point;
        double angle;
    } cases[] = {
        {{180, 100}, 0},          {{100, 180}, pi / 2}, // below the centre: a quarter clockwise
        {{20, 100}, pi},          {{100, 20}, -pi / 2}, // the top
        {{20, 100.001}, 3.14159},                       // just below 9 o'clock: near +π
        {{20, 99.999}, -3.14159},                       // just above: near −π
    };
    for (const auto &c : cases)
        EXPECT_NEAR(screenAngle(c.point, wheel), c.angle, 1e-4);
}

TEST(WheelGestureMathTest, DraggingOnceAroundClockwiseAcrossNineOClockTurnsByAFullTurn) {
    for (const int direction : {1, -1}) {
        SCOPED_TRACE(direction);
        const double startAngle = screenAngle(at(0), wheel);
        DragUnwrap unwrap;
        double rotation = 0;
        // Sixty steps once around, starting and ending at 3 o'clock.
        for (int step = 0; step <= 60; ++step) {
            const double angle = screenAngle(at(direction * step * 2 * pi / 60), wheel);
            unwrap.update(angle);
            rotation = dragRotation(0.5, unwrap.baseAngle, startAngle, angle);
        }
        EXPECT_NEAR(rotation, 0.5 + direction * 2 * pi, 1e-9);
    }
}

TEST(WheelGestureMathTest, DragsThroughAPointExactlyOnTheNineOClockLineFollowTheFinger) {
    // Steps of π/20 across 9 o'clock with one point exactly on the line, where atan2 gives +π
    // for y = +0 and −π for y = −0 (only a wheel centred on the origin can see −0).
    constexpr double step = pi / 20;
    const struct {
        QSizeF size;
        double axisY;  // the on-line point's y, exactly
        int direction; // +1 clockwise, −1 anticlockwise
        int first;     // the start, in steps from 9 o'clock
        int steps;
    } cases[] = {
        {wheel, 100, -1, 3, 6},         {wheel, 100, 1, -3, 6},
        {QSizeF(0, 0), 0.0, -1, 3, 6},  {QSizeF(0, 0), -0.0, -1, 3, 6},
        {QSizeF(0, 0), 0.0, 1, -3, 6},  {QSizeF(0, 0), -0.0, 1, -3, 6},
        {wheel, 100, -1, 0, 4},         {wheel, 100, 1, 0, 4}, // starting on the line
        {QSizeF(0, 0), -0.0, -1, 0, 4}, {QSizeF(0, 0), -0.0, 1, 0, 4},
        {wheel, 100, -1, 3, 3},         {QSizeF(0, 0), -0.0, -1, 3, 3},  // ending on it
        {wheel, 100, -1, 1, 42},        {QSizeF(0, 0), -0.0, -1, 1, 42}, // round and past again
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "size " << c.size.width() << ", y " << c.axisY << ", direction "
                     << c.direction << ", first " << c.first << ", steps " << c.steps);
        const QPointF centre(c.size.width() / 2, c.size.height() / 2);
        const auto pointAt = [&](int k) { // k steps clockwise from 9 o'clock
            if (k % 40 == 0)
                return QPointF(centre.x() - 80, c.axisY);
            return centre + QPointF(80 * std::cos(pi + k * step), 80 * std::sin(pi + k * step));
        };
        const double startAngle = screenAngle(pointAt(c.first), c.size);
        DragUnwrap unwrap;
        double rotation = 0;
        for (int i = 0; i <= c.steps; ++i) {
            const double angle = screenAngle(pointAt(c.first + c.direction * i), c.size);
            unwrap.update(angle);
            rotation = dragRotation(0.5, unwrap.baseAngle, startAngle, angle);
            EXPECT_NEAR(rotation, 0.5 + c.direction * i * step, 1e-9) << "after step " << i;
        }
    }
}

TEST(WheelGestureMathTest, UnwrapCountsACrossingOnlyFromNearTheLine) {
    const struct {
        double last;
        double angle;
        double base;
    } cases[] = {
        {0.9 * pi, -3.0, 2 * pi}, // from the lower side across the line: one turn on
        {std::nextafter(0.9 * pi, 0.0), -3.0, 0}, // not close enough to the line
        {-3.0, 0.9 * pi, -2 * pi},                // back across: one turn off
        {-0.1, 3.0, -2 * pi},                     // any negative angle before counts
        {0.0, 3.0, 0}, // the first change never unwraps (last starts at 0)
        {2.9, 3.1, 0},
    };
    for (const auto &c : cases) {
        DragUnwrap unwrap{c.last, 0};
        unwrap.update(c.angle);
        EXPECT_EQ(unwrap.baseAngle, c.base) << c.last << " → " << c.angle;
        EXPECT_EQ(unwrap.lastAngle, c.angle);
    }
}

TEST(WheelGestureMathTest, WheelAngleUnderTheFingerIsReadFromTheTop) {
    // A finger at the top (screen −π/2) is over wheel angle R (mod 2π) for rotation R.
    for (double rotation : {0.0, 1.0, -2.5, 20.0}) {
        const double angle = wheelAngleAt(-pi / 2, rotation);
        EXPECT_NEAR(std::remainder(angle - rotation, 2 * pi), 0, 1e-12);
    }
    // At rotation 0, wheel angles run counter-clockwise: 3 o'clock is three quarters round.
    EXPECT_NEAR(wheelAngleAt(0, 0), 1.5 * pi, 1e-12);
    EXPECT_NEAR(wheelAngleAt(pi, 0), 0.5 * pi, 1e-12);
}

TEST(WheelGestureMathTest, TapIsShortAndStillBothStrictly) {
    const struct {
        double distance;
        double elapsed;
        bool tap;
    } cases[] = {
        {5, 0.1, true},   {0, 0, true},     {5, 0.2, false},   {9.999, 0.149, true},
        {10, 0.1, false}, {5, 0.15, false}, {12, 0.05, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isTap(c.distance, c.elapsed), c.tap) << c.distance << ", " << c.elapsed;
}

TEST(WheelGestureMathTest, AngularVelocityIsTheCrossProductOverTheSquaredRadius) {
    const struct {
        QPointF location;
        QPointF predicted;
        double omega;
    } cases[] = {
        // Right of the centre moving down: clockwise. (predicted − location) × 4 = velocity.
        {{150, 100}, {150, 125}, 100.0 / 50},
        {{150, 100}, {150, 75}, -100.0 / 50},
        // Above the centre moving right: clockwise too.
        {{100, 50}, {125, 50}, 2},
        // Straight out from the centre: no turning.
        {{150, 100}, {200, 100}, 0},
    };
    for (const auto &c : cases) {
        const auto velocity = angularVelocity(c.location, c.predicted, wheel);
        ASSERT_TRUE(velocity);
        EXPECT_NEAR(velocity->omega, c.omega, 1e-12);
        EXPECT_EQ(velocity->position, c.location - QPointF(100, 100));
        EXPECT_EQ(velocity->velocity, (c.predicted - c.location) * 4);
        EXPECT_NEAR(velocity->radius, 50, 1e-12);
    }
    EXPECT_FALSE(angularVelocity({100, 100}, {150, 150}, wheel)); // exactly at the centre
}

TEST(WheelGestureMathTest, FlingsSlowDownUniformlyAtTwoPiPerSecondSquared) {
    const struct {
        double omega;
        std::optional<double> rotation;
        double duration;
    } cases[] = {
        {2 * pi, pi, 1},
        {4 * pi, 4 * pi, 2},
        {-4 * pi, -4 * pi, 2},
        {8 * pi, 16 * pi, 4},
        {1.5, 1.5 * 1.5 / (4 * pi), 1.5 / (2 * pi)},
        {1, std::nullopt, 0}, // exactly the minimum is a slow release
        {-1, std::nullopt, 0},
        {0, std::nullopt, 0},
        {std::nan(""), std::nullopt, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.omega);
        const auto fling = flingSpin(c.omega);
        ASSERT_EQ(fling.has_value(), c.rotation.has_value());
        if (fling) {
            EXPECT_NEAR(fling->rotation, *c.rotation, 1e-12);
            EXPECT_NEAR(fling->duration, c.duration, 1e-12);
        }
    }
    // At 4π rad/s the spin is exactly the targeting threshold, which it must exceed.
    EXPECT_EQ(flingSpin(4 * pi)->rotation, SpinWheelConstants::minimumSpinRotation);
    EXPECT_GT(flingSpin(std::nextafter(4 * pi, 20.0))->rotation,
              SpinWheelConstants::minimumSpinRotation);
}
