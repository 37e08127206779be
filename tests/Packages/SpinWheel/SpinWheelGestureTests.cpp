#include "EngineFixture.h"

using namespace SpinWheel;
using namespace SpinWheelTesting;

namespace {

using Events = std::vector<std::string>;

const QSizeF wheelSize(200, 200); // centre (100, 100)

WheelDragValue touch(QPointF start, QPointF location, double time,
                     std::optional<QPointF> predicted = std::nullopt) {
    return WheelDragValue{location, start, location - start, predicted.value_or(location), time};
}

} // namespace

class GestureTest : public EngineTest {
protected:
    // A touch from `start` to `end` lasting `duration`: down, then lifted.
    void press(QPointF start, QPointF end, double duration,
               std::optional<QPointF> predicted = std::nullopt, QSizeF size = wheelSize) {
        engine->dragChanged(touch(start, start, 100), size);
        engine->dragEnded(touch(start, end, 100 + duration, predicted), size);
    }

    // A wheel centred on the origin, so that velocities come out exact.
    static constexpr QSizeF atOrigin{0, 0};
};

TEST_F(GestureTest, TapsHitTheSliceUnderTheFingerAsThePointerReadsIt) {
    // Quarter slices a, b, c, d laid out counter-clockwise from the top.
    const QPointF top(100, 20), right(180, 100), left(20, 100), bottom(100, 180);
    const struct {
        double rotation;
        QPointF finger;
        const char *event;
    } cases[] = {
        {0, top, "tap:a"},  // wheel angle 2π: the first slice
        {0, left, "tap:b"}, // counter-clockwise from the top
        {0, bottom, "tap:c"},
        {0, right, "tap:d"},
        {pi / 2 + 1e-9, top, "tap:b"},
        {-0.1, top, "tap:d"},
        {3 * pi / 4, top, "tap:b"},
        {5 * pi + 0.2, top, "tap:c"},
        {5 * pi + 0.2, left, "tap:d"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.event + std::string(" at ") + std::to_string(c.rotation));
        make(items({"a", "b", "c", "d"}), config());
        engine->reportRotation(c.rotation);
        // 5 points towards the centre in 0.1 s: the finger's angle stays.
        const QPointF inwards = (QPointF(100, 100) - c.finger) / 16;
        press(c.finger, c.finger + inwards, 0.1);
        EXPECT_EQ(takeEvents(), (Events{c.event}));
        EXPECT_EQ(engine->state(), SpinWheelState::idle());
    }
    EXPECT_TRUE(logger->has("info", "Slice tapped: a_0"));
}

TEST_F(GestureTest, ALongerTouchIsASlowReleaseThatStops) {
    make(items({"a", "b"}), config());
    engine->reportRotation(1.0);
    press({100, 20}, {103, 24}, 0.2);
    // The slice the wheel rests on is the result (the drag of an idle wheel reported none).
    EXPECT_EQ(takeEvents(), (Events{"result:a", "end:none"}));
    EXPECT_EQ(endRotations, (std::vector<double>{1.0}));
    // The wheel eases to where it is shown.
    EXPECT_EQ(animator.last().to, 1.0);
    EXPECT_EQ(animator.last().animation.duration, 0.2);
    EXPECT_NEAR(animator.last().animation.curve.value(0.3425), 0.5, 1e-9);
}

TEST_F(GestureTest, TouchingASpinningWheelFreezesItAndATapStopsIt) {
    make(items({"a", "b", "c", "d"}), config());
    scriptDraw(2, 4, 45);
    engine->spin();
    animator.frame(3.0);
    takeEvents();

    engine->dragChanged(touch({100, 20}, {100, 20}, 50), wheelSize);
    // Frozen where it is shown, the end dropped, still spinning until the touch ends.
    const FakeWheelAnimator::Motion freeze = animator.motions[animator.motions.size() - 2];
    EXPECT_EQ(freeze.to, 3.0);
    EXPECT_EQ(freeze.animation.duration, 0);
    EXPECT_FALSE(engine->isSpinEndPending());
    EXPECT_EQ(engine->state(), SpinWheelState::spinning());
    // The live result goes on while the finger holds it.
    animator.frame(3.5);
    EXPECT_EQ(takeEvents(), (Events{"result:c"}));

    engine->dragEnded(touch({100, 20}, {102, 21}, 50.05), wheelSize);
    EXPECT_EQ(takeEvents(), (Events{"end:none"}));
    EXPECT_EQ(endRotations, (std::vector<double>{3.5}));
    EXPECT_EQ(engine->state(), SpinWheelState::idle());
    advance(30);
    EXPECT_TRUE(events.empty());
}

TEST_F(GestureTest, TouchDownClearsAShownResultAtOnce) {
    make(items({"a", "b"}), config({.initialState = SpinWheelState::selected("a")}));
    engine->dragChanged(touch({150, 100}, {150, 100}, 1), wheelSize);
    EXPECT_EQ(engine->state(), SpinWheelState::idle());
    EXPECT_TRUE(engine->isDragging());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(logger->has("debug", "Drag started"));
}

TEST_F(GestureTest, DraggingTurnsTheWheelWithTheFingerAcrossNineOClock) {
    make(items({"a", "b"}), config());
    engine->reportRotation(0.25);
    const QPointF start(180, 100);
    engine->dragChanged(touch(start, start, 0), wheelSize);
    engine->dragChanged(touch(start, {100, 180}, 0.1), wheelSize); // a quarter clockwise
    EXPECT_NEAR(engine->currentRotation(), 0.25 + pi / 2, 1e-12);
    EXPECT_EQ(animator.last().to, engine->currentRotation());
    EXPECT_EQ(animator.last().animation.duration, 0.05);
    EXPECT_EQ(engine->targetRotation(), engine->currentRotation());

    // On round, then once more anticlockwise back past the start.
    for (int step = 11; step <= 40; ++step) {
        const double angle = step * 2 * pi / 40;
        engine->dragChanged(
            touch(start, {100 + 80 * std::cos(angle), 100 + 80 * std::sin(angle)}, 0.1 + step),
            wheelSize);
    }
    EXPECT_NEAR(engine->currentRotation(), 0.25 + 2 * pi, 1e-9);
    for (int step = 39; step >= -40; --step) {
        const double angle = step * 2 * pi / 40;
        engine->dragChanged(
            touch(start, {100 + 80 * std::cos(angle), 100 + 80 * std::sin(angle)}, 100.0 - step),
            wheelSize);
    }
    EXPECT_NEAR(engine->currentRotation(), 0.25 - 2 * pi, 1e-9);
    // Idle: the live result stays quiet.
    EXPECT_TRUE(events.empty());
}

TEST_F(GestureTest, AnticlockwiseDragsThroughTheExactNineOClockPointLoseNoStep) {
    make(items({"a", "b"}), config());
    engine->reportRotation(0.25);
    // Two touches, each from a little above 9 o'clock anticlockwise through the point exactly
    // on the line (y = the centre's, atan2 = +π) to a little below it, in steps of π/20.
    for (const int touchIndex : {1, 2}) {
        SCOPED_TRACE(touchIndex);
        const double before = engine->currentRotation();
        const auto pointAt = [](int k) { // k steps clockwise from 9 o'clock
            if (k == 0)
                return QPointF(20, 100);
            const double angle = pi + k * pi / 20;
            return QPointF(100 + 80 * std::cos(angle), 100 + 80 * std::sin(angle));
        };
        const QPointF start = pointAt(3);
        for (int k = 3; k >= -3; --k) {
            engine->dragChanged(touch(start, pointAt(k), 10.0 * touchIndex + 3 - k), wheelSize);
            EXPECT_NEAR(engine->currentRotation(), before - (3 - k) * pi / 20, 1e-9) << k;
        }
        engine->dragEnded(touch(start, pointAt(-3), 10.0 * touchIndex + 7), wheelSize);
    }
    EXPECT_NEAR(engine->currentRotation(), 0.25 - 12 * pi / 20, 1e-9);
}

TEST_F(GestureTest, ReleasesSpinByTheirAngularVelocity) {
    // One point right of the centre: ω = 4 × (the predicted downward offset).
    const QPointF start(50, 0), release(1, 0);
    const struct {
        const char *name;
        double offset;
        Events events;
        std::optional<double> rotation; // of a natural spin
        double duration;
    } cases[] = {
        {"2π rad/s: π in 1 s", pi / 2, {"shouldSpin", "spin", "end:none"}, pi, 1},
        {"4π rad/s: 4π in 2 s", pi, {"shouldSpin", "spin", "end:none"}, 4 * pi, 2},
        {"faster: targeted", 1.01 * pi, {"shouldSpin", "spin", "end:b"}, std::nullopt, 1.01 * 2},
        {"1 rad/s: a stop", 0.25, {"result:a", "end:none"}, std::nullopt, 0.2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        make(items({"a", "b"}), config());
        scriptDraw(1, 2, 45);
        press(start, release, 0.3, release + QPointF(0, c.offset), atOrigin);
        const FakeWheelAnimator::Motion motion = animator.last();
        EXPECT_NEAR(motion.animation.duration, c.duration, 1e-12);
        if (c.rotation) {
            EXPECT_NEAR(motion.to, *c.rotation, 1e-12);
        }
        advance(c.duration + 0.11);
        EXPECT_EQ(takeEvents(), c.events);
    }
}

TEST_F(GestureTest, ACounterClockwiseFlingEndsWithinTheTurnThatHoldsItsNaturalEnd) {
    make(items({"a", "b", "c", "d"}), config());
    scriptDraw(1, 4, 45);
    // ω = −8π: a spin of −16π over 4 s.
    press({50, 0}, {1, 0}, 0.3, QPointF(1, -2 * pi), atOrigin);
    const FakeWheelAnimator::Motion motion = animator.last();
    EXPECT_NEAR(motion.animation.duration, 4, 1e-12);
    // x = −16π: half way into slice b, eight whole turns back.
    EXPECT_NEAR(motion.to, 0.75 * pi - 16 * pi, 1e-9);
    EXPECT_GE(motion.to, -16 * pi);
    EXPECT_LT(motion.to, -14 * pi);
    advance(4.1);
    EXPECT_EQ(events.back(), "end:b");
}

TEST_F(GestureTest, ReleaseExactlyAtTheCentreHasNoVelocity) {
    make(items({"a", "b"}), config());
    press({150, 100}, {100, 100}, 0.3, QPointF(150, 150));
    EXPECT_EQ(takeEvents(), (Events{"result:a", "end:none"}));
}

TEST_F(GestureTest, WithoutDragToSpinTouchesChangeNothing) {
    make(items({"a", "b", "c", "d"}), config({.allowsDragToSpin = false}));
    press({100, 20}, {101, 21}, 0.05); // would be a tap
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(animator.motions.empty());

    scriptDraw(0, 4, 45);
    engine->spin();
    takeEvents();
    press({100, 20}, {101, 21}, 0.05);                          // would stop it
    press({150, 100}, {101, 100}, 0.3, QPointF(101, 100 + 10)); // would fling
    EXPECT_EQ(animator.motions.size(), 1u);
    EXPECT_TRUE(engine->isSpinEndPending());
    EXPECT_FALSE(engine->isDragging());
    advance(4.1);
    EXPECT_EQ(takeEvents(), (Events{"end:a"}));
}
