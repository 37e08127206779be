/*
 * Drives a real wheel with mouse, touch, triggers and direct calls, and checks that what it draws
 * under the pointer agrees with the result it reports. The fixture gives the wheel eight coloured
 * slices and records its callbacks; tests then send input, advance the virtual clock past the end
 * of the motion and compare pixels, rotation and engine state. Time stands still for the wheel
 * unless a test advances it, so the order of input and clock steps decides whether a gesture
 * counts as a slow drag or a fling. The last tests use bare scenes to control the first
 * configuration, the missing items or the window size.
 */
#include "Packages/SpinWheel/Sources/Slices/WheelSliceBuilder.h"
#include "WheelScene.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace SpinWheel;
using SpinWheelQuickTesting::ColorItem;
using SpinWheelQuickTesting::WheelScene;

namespace {

// The colours must stay further apart than the tolerance in nearColor, so that one pixel
// identifies one slice. The count matters too: eight equal slices make each an eighth of a turn,
// which the drag and starting rotation tests rely on.
const std::vector<QColor> sliceColors = {
    QColor(220, 40, 40),  QColor(40, 170, 60),  QColor(40, 80, 220),  QColor(240, 200, 30),
    QColor(150, 50, 200), QColor(20, 190, 200), QColor(240, 120, 20), QColor(120, 120, 120),
};

SpinWheelItems colorItems() {
    SpinWheelItems items;
    for (std::size_t i = 0; i < sliceColors.size(); ++i)
        items.push_back(std::make_shared<const ColorItem>("c" + std::to_string(i), sliceColors[i]));
    return items;
}

// The tests advance 5 seconds to finish a spin, which must stay longer than the default duration
// here.
SpinWheelConfig config(double spinDuration = 3) {
    return SpinWheelConfig(false, true, spinDuration, true, WheelPalette::defaultPalette(),
                           SpinWheelThemes::defaultTheme(), 0, SpinWheelState::idle());
}

// With no item or no colour this returns an invalid colour whose channels read 0, so a comparison
// with it is a comparison with black.
QColor colorOf(const SpinWheelItemPtr &item) {
    return item && item->customColor() ? *item->customColor() : QColor();
}

// The tolerance applies to each channel separately: for an expected 220, 214 passes and 213 does
// not. Alpha is not compared.
bool nearColor(QColor actual, QColor expected, int tolerance = 6) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

class SpinWheelViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.wheel->setItems(colorItems());
        scene.wheel->setConfig(config());
        scene.wheel->setOnResultChange([this](const SpinWheelItemPtr &item) { lastResult = item; });
        // The callback also runs when the wheel comes to rest without a winner, with a null item.
        // That clears the winner of an earlier spin, while the counter still goes up.
        scene.wheel->setOnSpinEnd([this](const SpinWheelItemPtr &item, double) {
            winner = item;
            ++spinEnds;
        });
    }

    // The pixel under the pointer shows the reported item's colour, and it is the winner.
    void expectPointerShowsResult() {
        // A failed ASSERT leaves only this helper, not the calling test, which carries on with its
        // next line.
        ASSERT_TRUE(lastResult);
        ASSERT_TRUE(winner);
        EXPECT_EQ(winner->id(), lastResult->id());
        const QImage image = scene.grab();
        // Two distances along the same radius must show the same slice, one halfway out and one
        // near the rim.
        for (const double share : {0.5, 0.85}) {
            const QColor pixel = image.pixelColor(scene.underPointer(share));
            EXPECT_TRUE(nearColor(pixel, colorOf(lastResult)))
                << "at " << share << " of the radius: pixel " << pixel.name().toStdString()
                << ", reported " << lastResult->id() << " "
                << colorOf(lastResult).name().toStdString();
        }
    }

    // Angles start at the right and grow clockwise, because y runs downwards; -π/2 is the top. The
    // share is of half the square, without taking off the theme's padding as underPointer does. In
    // a 320 window a share of 0.8 is 128 pixels, so the top point is (160, 32).
    QPoint wheelPoint(double angle, double share) const {
        const QRectF square = scene.wheel->wheelRect();
        const double radius = square.width() / 2 * share;
        return QPointF(square.center().x() + radius * std::cos(angle),
                       square.center().y() + radius * std::sin(angle))
            .toPoint();
    }

    WheelScene scene;
    SpinWheelItemPtr lastResult;
    SpinWheelItemPtr winner;
    int spinEnds = 0;
};

TEST_F(SpinWheelViewTest, ThePointerShowsTheReportedSliceAfterButtonSpins) {
    QSignalSpy spun(scene.wheel, &SpinWheelView::spun);
    // Repeated rounds make each later spin start from wherever the previous one stopped, not from
    // the initial rotation.
    for (int round = 0; round < 4; ++round) {
        const QPoint centre = scene.wheel->wheelRect().center().toPoint();
        QTest::mousePress(scene.window, Qt::LeftButton, {}, centre);
        EXPECT_TRUE(scene.wheel->isButtonPressed());
        scene.advance(0.3);
        EXPECT_GT(scene.wheel->buttonScale(), 1.0);
        QTest::mouseRelease(scene.window, Qt::LeftButton, {}, centre);
        EXPECT_FALSE(scene.wheel->isButtonPressed());
        // The spinning state recolours the slices once; from then on they stay painted.
        scene.grab();
        const int paints = scene.wheel->sliceLayerPaintCount();
        // Both grabs, at 1 and 2 seconds, fall inside the 3-second spin, so the wheel is turning
        // in each. The last advance brings the total to 5 seconds, past the end.
        scene.advance(1);
        scene.grab();
        scene.advance(1);
        scene.grab();
        // Turning redraws the frame, never the slices.
        EXPECT_EQ(scene.wheel->sliceLayerPaintCount(), paints);
        scene.advance(3);
        EXPECT_EQ(spinEnds, round + 1);
        expectPointerShowsResult();
    }
    EXPECT_EQ(spun.count(), 4);
    EXPECT_DOUBLE_EQ(scene.wheel->buttonScale(), 1.0);
}

TEST_F(SpinWheelViewTest, ReleasingTheDefaultButtonFarOffItStillSpins) {
    QSignalSpy spun(scene.wheel, &SpinWheelView::spun);
    QTest::mousePress(scene.window, Qt::LeftButton, {},
                      scene.wheel->wheelRect().center().toPoint());
    QTest::mouseMove(scene.window, QPoint(5, 5));
    QTest::mouseRelease(scene.window, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(spun.count(), 1);
    EXPECT_TRUE(scene.wheel->isSpinning());
}

// A slow drag, held still before the finger lifts, settles where it is without a winner; the
// slice under the pointer is the result, on a fresh wheel as after a spin that showed another.
TEST_F(SpinWheelViewTest, ADragTurnsTheWheelWithTheFingerAndThePointerShowsWhereItRests) {
    const double start = -std::numbers::pi / 2;
    // A slice and a half (the slices are an eighth of a turn each), slowly, then a rest.
    const double turn = 3 * std::numbers::pi / 8;
    // Each call measures from the current rotation, so it works on a fresh wheel and on one that
    // has already spun.
    const auto slowDrag = [&] {
        const double before = scene.wheel->shownRotation();
        QTest::mousePress(scene.window, Qt::LeftButton, {}, wheelPoint(start, 0.8));
        // Ten steps of 0.05 seconds cover 3π/8, about 1.18 radians, in half a second. The clock
        // moves before each mouse move, so every move has its own time.
        for (int step = 1; step <= 10; ++step) {
            scene.advance(0.05);
            QTest::mouseMove(scene.window, wheelPoint(start + step * turn / 10, 0.8));
        }
        // Holding still here is what keeps the release from throwing the wheel on. Without the
        // rest, the last moves would still be recent when the button comes up.
        scene.advance(0.5);
        EXPECT_NEAR(scene.wheel->shownRotation(), before + turn, 0.05);
        QTest::mouseRelease(scene.window, Qt::LeftButton, {}, wheelPoint(start + turn, 0.8));
        scene.advance(1);
        // The wheel must not drift after the release. The 0.05 radians leave room for points
        // rounded to whole pixels, each about 0.008 radians at this radius.
        EXPECT_NEAR(scene.wheel->shownRotation(), before + turn, 0.05);
    };
    // The slice that holds the rotation (mod 2π) is the one at the pointer.
    const auto sliceAtPointer = [&] {
        const auto &slices = scene.wheel->engine().slices();
        const auto index = WheelSliceBuilder::sliceIndexAt(slices, scene.wheel->shownRotation());
        return index ? slices[*index].item->id() : std::string();
    };

    slowDrag();
    EXPECT_EQ(spinEnds, 1);
    EXPECT_FALSE(winner);
    EXPECT_TRUE(scene.wheel->engine().state().isIdle());
    ASSERT_TRUE(lastResult) << "the wheel at rest shows no result";
    // The fresh wheel starts at 0, so it rests at 3π/8. Divided by the slice width of π/4 that is
    // 1.5, the middle of index 1, "c1".
    EXPECT_EQ(lastResult->id(), sliceAtPointer());
    // As drawn: the middle of the second slice is at the pointer.
    const QColor pixel = scene.grab().pixelColor(scene.underPointer(0.7));
    EXPECT_TRUE(nearColor(pixel, colorOf(lastResult)))
        << "pixel " << pixel.name().toStdString() << ", reported " << lastResult->id();

    scene.wheel->spin();
    scene.advance(5);
    ASSERT_TRUE(winner);
    // Copied now, because the next drag resets the winner to null.
    const std::string previous = winner->id();
    slowDrag();
    // The first drag, the spin and the second drag each end once.
    EXPECT_EQ(spinEnds, 3);
    EXPECT_FALSE(winner);
    ASSERT_TRUE(lastResult);
    // A turn of one and a half slices always leaves the slice it started in, so an unchanged id
    // can only be an old result.
    EXPECT_NE(lastResult->id(), previous) << "the previous result stayed";
    EXPECT_EQ(lastResult->id(), sliceAtPointer());
}

TEST_F(SpinWheelViewTest, AFlingSpinsAndThePointerShowsTheReportedSlice) {
    QSignalSpy spun(scene.wheel, &SpinWheelView::spun);
    const double start = -std::numbers::pi / 2;
    QTest::mousePress(scene.window, Qt::LeftButton, {}, wheelPoint(start, 0.8));
    // A fast flick clockwise: a quarter turn in 40 ms.
    for (int step = 1; step <= 5; ++step) {
        // Five steps of 8 ms and π/10 each come to π/2 in 40 ms, about 39 radians a second. The
        // release follows at once, with no rest, so the speed is still there.
        scene.advance(0.008);
        QTest::mouseMove(scene.window, wheelPoint(start + step * std::numbers::pi / 10, 0.8));
    }
    QTest::mouseRelease(scene.window, Qt::LeftButton, {},
                        wheelPoint(start + std::numbers::pi / 2, 0.8));
    EXPECT_EQ(spun.count(), 1);
    scene.advance(20);
    EXPECT_EQ(spinEnds, 1);
    // A clockwise fling turns the wheel on clockwise.
    EXPECT_GT(scene.wheel->shownRotation(), std::numbers::pi);
    expectPointerShowsResult();
}

TEST_F(SpinWheelViewTest, TheSpinTriggerSpinsOnNewValuesAndTheResetTriggerOnAnyChange) {
    QSignalSpy spun(scene.wheel, &SpinWheelView::spun);
    // The wheel had no trigger value before, so the first one already counts as new and spins at
    // once.
    scene.wheel->setSpinTrigger(QStringLiteral("first"));
    EXPECT_EQ(spun.count(), 1);
    scene.advance(5);
    EXPECT_EQ(spinEnds, 1);
    expectPointerShowsResult();
    EXPECT_FALSE(scene.wheel->resultID().isEmpty());

    // Clearing the trigger is a change too, but an empty value must not start a spin.
    scene.wheel->setSpinTrigger(QVariant());
    EXPECT_EQ(spun.count(), 1);
    // The reset must take away the finished result and return the engine to idle, after which a
    // new trigger value can spin again.
    scene.wheel->setResetTrigger(QStringLiteral("reset"));
    EXPECT_TRUE(scene.wheel->resultID().isEmpty());
    EXPECT_TRUE(scene.wheel->engine().state().isIdle());
    scene.wheel->setSpinTrigger(QStringLiteral("second"));
    EXPECT_EQ(spun.count(), 2);
}

TEST_F(SpinWheelViewTest, TouchesDriveTheButtonAndTheWheel) {
    QPointingDevice *device = QTest::createTouchDevice();
    QSignalSpy spun(scene.wheel, &SpinWheelView::spun);
    const QPoint centre = scene.wheel->wheelRect().center().toPoint();
    // Each touch sequence is a temporary that sends its event when the statement ends, so press,
    // moves and release arrive separately. The id 0 marks them all as the same finger.
    QTest::touchEvent(scene.window, device).press(0, centre);
    EXPECT_TRUE(scene.wheel->isButtonPressed());
    QTest::touchEvent(scene.window, device).release(0, centre);
    EXPECT_EQ(spun.count(), 1);
    scene.advance(5);
    EXPECT_EQ(spinEnds, 1);

    // A slow touch drag a quarter turn anticlockwise turns the wheel back with it.
    const double before = scene.wheel->shownRotation();
    // The drag starts at the right edge and its angle falls by π/20 a step, which moves up the
    // screen, anticlockwise, to -π/2 after ten steps.
    const double start = 0;
    QTest::touchEvent(scene.window, device).press(0, wheelPoint(start, 0.8));
    for (int step = 1; step <= 10; ++step) {
        scene.advance(0.05);
        QTest::touchEvent(scene.window, device)
            .move(0, wheelPoint(start - step * std::numbers::pi / 20, 0.8));
    }
    scene.advance(0.5);
    EXPECT_NEAR(scene.wheel->shownRotation(), before - std::numbers::pi / 2, 0.05);
    QTest::touchEvent(scene.window, device)
        .release(0, wheelPoint(start - std::numbers::pi / 2, 0.8));
}

// The first configuration is the one the wheel is made with: it starts in its state, turned to
// its rotation, with the slices coloured for that state. Later configurations change neither.
TEST(SpinWheelViewConfigTest, TheFirstConfigurationSetsTheStartingStateAndRotation) {
    // The fixture is not used here, because its setup would already have spent the first
    // configuration.
    WheelScene scene;
    scene.wheel->setItems(colorItems());
    int asked = 0;
    scene.wheel->setShouldSpin([&asked] {
        ++asked;
        return true;
    });
    // The fourth slice begins at 3 × π/4, and the extra 0.1 keeps the rotation off the boundary
    // with its neighbour.
    const double rotation = 3 * std::numbers::pi / 4 + 0.1; // the fourth slice, "c3"
    scene.wheel->setConfig(SpinWheelConfig(false, true, 3, true, WheelPalette::defaultPalette(),
                                           SpinWheelThemes::defaultTheme(), rotation,
                                           SpinWheelState::selected("c3")));
    EXPECT_EQ(scene.wheel->engine().state(), SpinWheelState::selected("c3"));
    EXPECT_DOUBLE_EQ(scene.wheel->shownRotation(), rotation);
    EXPECT_DOUBLE_EQ(scene.wheel->engine().currentRotation(), rotation);
    ASSERT_FALSE(scene.wheel->engine().slices().empty());
    EXPECT_EQ(scene.wheel->engine().slices()[3].state, WheelSliceState::hilighted);
    EXPECT_EQ(scene.wheel->engine().slices()[0].state, WheelSliceState::dimmed);

    // This configuration asks for idle and rotation 0, both different from the first, so applying
    // either would show in the next two checks.
    scene.wheel->setConfig(config());
    EXPECT_EQ(scene.wheel->engine().state(), SpinWheelState::selected("c3"));
    EXPECT_DOUBLE_EQ(scene.wheel->shownRotation(), rotation);
    // The callbacks given before stay; a spin starts from where the wheel was turned.
    scene.wheel->spin();
    // The callback was set before the first configuration, and one spin must ask it exactly once.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(scene.wheel->isSpinning());
}

TEST(SpinWheelViewEmptyTest, WithoutItemsTheButtonReportsNoEnabledItems) {
    WheelScene scene;
    QSignalSpy none(scene.wheel, &SpinWheelView::noEnabledItems);
    const QPoint centre = scene.wheel->wheelRect().center().toPoint();
    QTest::mouseClick(scene.window, Qt::LeftButton, {}, centre);
    EXPECT_EQ(none.count(), 1);
    // Background and button are drawn: the rim is not the window's clear colour.
    const QImage image = scene.grab();
    // The corner pixel lies outside the disc and stands for the clear colour.
    EXPECT_NE(image.pixelColor(scene.underPointer(0.9)), image.pixelColor(QPoint(1, 1)));
}

TEST(SpinWheelViewLayoutTest, TheWheelIsTheLargestCentredSquare) {
    WheelScene scene(QSize(300, 200));
    // The side is the shorter window edge, 200, and the spare width is split evenly: (300 - 200) /
    // 2 = 50 on the left.
    EXPECT_EQ(scene.wheel->wheelRect(), QRectF(50, 0, 200, 200));
}

} // namespace
