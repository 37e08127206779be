#pragma once

namespace SpinWheel {

// How an animation's value moves from its start (0) to its end (1) over the animation's
// duration: linear, a cubic Bézier timing curve from (0, 0) to (1, 1), or a spring released
// from rest. Every curve gives exactly 0 at progress 0 and exactly 1 at progress 1 and after.
class AnimationCurve {
public:
    static AnimationCurve linear();
    // A timing curve with control points (x1, y1) and (x2, y2); x1 and x2 in [0, 1], so time
    // only moves forward.
    static AnimationCurve timingCurve(double x1, double y1, double x2, double y2);
    // The standard ease-out: timing curve (0, 0), (0.58, 1).
    static AnimationCurve easeOut();
    // A spring of `response` seconds (the period of its undamped swing) and damping fraction
    // (1 settles fastest without overshoot). Its duration is its settling time: progress p is
    // p × springSettlingTime(response, dampingFraction) seconds after the release.
    static AnimationCurve spring(double response, double dampingFraction);

    // The share of the way covered at `progress` (the share of the duration gone, clamped to
    // [0, 1]). A spring below damping 1 overshoots on the way.
    double value(double progress) const;

    // A spring's settling time; 0 for the other curves.
    double settlingTime() const { return m_settlingTime; }

private:
    enum class Kind { linear, timingCurve, spring };

    AnimationCurve(Kind kind, double a, double b, double c, double d, double settlingTime)
        : m_kind(kind)
        , m_a(a)
        , m_b(b)
        , m_c(c)
        , m_d(d)
        , m_settlingTime(settlingTime) {}

    Kind m_kind;
    // Control points x1, y1, x2, y2 of a timing curve; response and damping of a spring.
    double m_a, m_b, m_c, m_d;
    double m_settlingTime;
};

namespace AnimationCurves {

// The y of the cubic Bézier timing curve through (0, 0), (x1, y1), (x2, y2), (1, 1) at x = t.
double cubicBezier(double x1, double y1, double x2, double y2, double t);

// The share of the way a spring released from rest at 0 towards 1 has covered after `seconds`.
double spring(double response, double dampingFraction, double seconds);

// The time after which the spring stays within 0.1 % of its end, at most 10 seconds (a spring
// without damping never settles).
double springSettlingTime(double response, double dampingFraction);

} // namespace AnimationCurves

} // namespace SpinWheel
