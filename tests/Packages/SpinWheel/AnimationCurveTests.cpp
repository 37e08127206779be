/*
 * Checks the maths of the wheel's motion: a curve maps progress from 0 to 1 onto a value, and an
 * animation pairs a curve with a duration to run between two values. Expected results come from
 * the textbook formulas for cubic Béziers and critically damped springs, worked out here apart
 * from the tested code. The rest pins the edges: exact ends, progress out of range, NaN, a zero
 * duration and spin durations that get limited.
 */
#include "Packages/SpinWheel/Sources/Animation/AnimationCurve.h"
#include "Packages/SpinWheel/Sources/Animation/SpinDuration.h"
#include "Packages/SpinWheel/Sources/Animation/WheelAnimation.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

using namespace SpinWheel;

namespace {

// The point of the Bézier from (0, 0) over the two control points to (1, 1) at parameter s.
struct Point {
    double x, y;
};
// The start point adds nothing and the end point adds the s³ term. For the spin curve at s = 0.5,
// x is 0.375 · 0.1 + 0.125 = 0.1625 and y is 0.375 · 0.85 + 0.375 + 0.125 = 0.81875.
Point bezierAt(double x1, double y1, double x2, double y2, double s) {
    const double u = 1 - s;
    return {3 * u * u * s * x1 + 3 * u * s * s * x2 + s * s * s,
            3 * u * u * s * y1 + 3 * u * s * s * y2 + s * s * s};
}

} // namespace

TEST(AnimationCurveTest, TimingCurvesFollowTheirBezierAtEveryParameter) {
    const struct {
        WheelAnimation animation;
        double x1, y1, x2, y2;
    } cases[] = {
        {WheelAnimation::spin(4), 0, 0.85, 0.1, 1},
        {WheelAnimation::stop(), 0, 0, 0.58, 1},
        {WheelAnimation::pressGrow(1), 0, 0, 0.58, 1},
    };
    for (const auto &c : cases) {
        for (double s = 0.05; s < 1; s += 0.05) {
            // The curve is asked for p.x, not s, so it has to find the height that belongs to a
            // time, not to a parameter.
            const Point p = bezierAt(c.x1, c.y1, c.x2, c.y2, s);
            EXPECT_NEAR(c.animation.curve.value(p.x), p.y, 1e-9) << "s = " << s;
        }
    }
    // Worked values: the spin covers 82 % of its way in its first 16 % of time.
    EXPECT_NEAR(WheelAnimation::spin(1).curve.value(0.1625), 0.81875, 1e-9);
    EXPECT_NEAR(AnimationCurve::easeOut().value(0.3425), 0.5, 1e-9);
}

TEST(AnimationCurveTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (const AnimationCurve &curve :
         {AnimationCurve::linear(), AnimationCurve::easeOut(), WheelAnimation::spin(3).curve,
          AnimationCurve::spring(0.3, 1), AnimationCurve::spring(0.5, 0.4),
          AnimationCurve::spring(0.3, 2)}) {
        EXPECT_EQ(curve.value(0), 0);
        EXPECT_EQ(curve.value(-1), 0);
        // Compared without tolerance: a spring's formula leaves a small remainder when it is cut
        // off, and the motion would end just beside its target.
        EXPECT_EQ(curve.value(1), 1);
        EXPECT_EQ(curve.value(7), 1);
        // NaN fails every ordered comparison, so range checks alone need not catch it; it has to
        // count as the start.
        EXPECT_EQ(curve.value(std::nan("")), 0);
    }
    EXPECT_EQ(AnimationCurve::linear().value(0.25), 0.25);
}

TEST(AnimationCurveTest, PressSpringIsCriticallyDampedAndSettlesWithoutOvershoot) {
    const double omega = 2 * std::numbers::pi / 0.3;
    for (double t : {0.01, 0.05, 0.1, 0.3}) {
        EXPECT_NEAR(AnimationCurves::spring(0.3, 1, t), 1 - (1 + omega * t) * std::exp(-omega * t),
                    1e-12);
    }
    // Here omega · t is 2π, so the remainder is (1 + 2π) · e^(−2π), about 0.0136.
    EXPECT_NEAR(AnimationCurves::spring(0.3, 1, 0.3), 0.98640, 1e-5);

    const WheelAnimation release = WheelAnimation::pressRelease();
    // Within 0.1 % of the end after about 0.44 s.
    EXPECT_NEAR(release.duration, 0.441, 0.002);
    double previous = 0;
    for (double p = 0.01; p <= 1; p += 0.01) {
        const double value = release.curve.value(p);
        EXPECT_GE(value, previous);
        EXPECT_LE(value, 1);
        previous = value;
    }
    // Shortly before the end the value is within 0.002 of 1, so the last step to exactly 1 is no
    // visible jump. At 99 % of the time it is still more than 0.001 away, so the duration is not
    // drawn out either.
    EXPECT_GT(release.curve.value(0.999), 0.998);
    EXPECT_LT(release.curve.value(0.99), 0.999);
}

TEST(AnimationCurveTest, SpringsOfOtherDampingSwingOrCreep) {
    // Below 1 it overshoots; above 1 it creeps more slowly than the critical spring.
    double highest = 0;
    for (double t = 0; t < 1; t += 0.001)
        highest = std::max(highest, AnimationCurves::spring(0.3, 0.3, t));
    EXPECT_GT(highest, 1.1);
    EXPECT_LT(AnimationCurves::spring(0.3, 2, 0.1), AnimationCurves::spring(0.3, 1, 0.1));
    // The closed form for damping above 1 divides by √(damping² − 1), which is close to 0 here;
    // the result must still join the critical spring's.
    EXPECT_NEAR(AnimationCurves::spring(0.3, 1.000001, 0.1), AnimationCurves::spring(0.3, 1, 0.1),
                1e-5);
}

TEST(WheelAnimationTest, ValuesRunFromStartToEndOverTheDuration) {
    const WheelAnimation follow = WheelAnimation::dragFollow();
    EXPECT_EQ(follow.duration, 0.05);
    EXPECT_EQ(follow.valueAt(1, 3, 0), 1);
    EXPECT_NEAR(follow.valueAt(1, 3, 0.025), 2, 1e-12);
    EXPECT_EQ(follow.valueAt(1, 3, 0.05), 3);
    EXPECT_TRUE(follow.isFinishedAt(0.05));
    EXPECT_FALSE(follow.isFinishedAt(0.049));

    // A duration of 0 is at its end at once.
    const WheelAnimation immediate = WheelAnimation::immediate();
    // Time over duration would be 0 / 0 here, yet the end value has to come out, not the start or
    // NaN.
    EXPECT_EQ(immediate.valueAt(1, 3, 0), 3);
    EXPECT_TRUE(immediate.isFinishedAt(0));
    EXPECT_EQ(WheelAnimation::stop().duration, 0.2);
}

TEST(SpinDurationTest, NegativeNonFiniteAndHugeDurationsBecomeUsable) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Infinity becomes 0, while finite values as large as 1e300 become the maximum. The row for
    // -0.0 does not check the sign, as -0.0 and 0 compare equal.
    const struct {
        double given;
        double used;
    } cases[] = {
        {4, 4},
        {0, 0},
        {0.25, 0.25},
        {-0.0, 0},
        {-1, 0},
        {-inf, 0},
        {inf, 0},
        {std::nan(""), 0},
        {maximumSpinDuration, maximumSpinDuration},
        {maximumSpinDuration + 1, maximumSpinDuration},
        {1e300, maximumSpinDuration},
        {std::numeric_limits<double>::max(), maximumSpinDuration},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(sanitizedSpinDuration(c.given), c.used);
        // spin has to limit a raw duration by the same rule, without its caller doing so first.
        EXPECT_EQ(WheelAnimation::spin(c.given).duration, c.used);
    }
}
