#include "Packages/SpinWheel/Sources/Animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace SpinWheel {
namespace {

// How close to its end a spring counts as settled, and the longest settling time reported.
constexpr double settledWithin = 0.001;
constexpr double longestSettling = 10.0;

// One coordinate of the Bézier from 0 through p1, p2 to 1 at parameter s.
double bezierCoordinate(double p1, double p2, double s) {
    const double u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}

double bezierSlope(double p1, double p2, double s) {
    const double u = 1 - s;
    return 3 * u * u * p1 + 6 * u * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

} // namespace

namespace AnimationCurves {

double cubicBezier(double x1, double y1, double x2, double y2, double t) {
    if (!(t > 0))
        return 0;
    if (t >= 1)
        return 1;
    // Find the parameter s with x(s) = t: Newton steps from s = t, falling back to bisection
    // (x is monotonic for control x in [0, 1], so the bisection always closes in).
    double s = t;
    for (int i = 0; i < 8; ++i) {
        const double error = bezierCoordinate(x1, x2, s) - t;
        if (std::fabs(error) < 1e-12)
            return bezierCoordinate(y1, y2, s);
        const double slope = bezierSlope(x1, x2, s);
        if (std::fabs(slope) < 1e-9)
            break;
        s -= error / slope;
        if (s < 0 || s > 1)
            break;
    }
    double low = 0;
    double high = 1;
    s = t;
    for (int i = 0; i < 100; ++i) {
        const double x = bezierCoordinate(x1, x2, s);
        if (std::fabs(x - t) < 1e-12)
            break;
        (x < t ? low : high) = s;
        s = (low + high) / 2;
    }
    return bezierCoordinate(y1, y2, s);
}

double spring(double response, double dampingFraction, double seconds) {
    if (!(seconds > 0))
        return 0;
    const double omega = 2 * std::numbers::pi / response; // undamped angular frequency
    const double zeta = dampingFraction;
    if (zeta < 1) {
        const double damped = omega * std::sqrt(1 - zeta * zeta);
        const double decay = std::exp(-zeta * omega * seconds);
        return 1 - decay * (std::cos(damped * seconds) +
                            zeta * omega / damped * std::sin(damped * seconds));
    }
    if (zeta == 1)
        return 1 - (1 + omega * seconds) * std::exp(-omega * seconds);
    const double root = std::sqrt(zeta * zeta - 1);
    const double r1 = -omega * (zeta - root);
    const double r2 = -omega * (zeta + root);
    return 1 - (r2 * std::exp(r1 * seconds) - r1 * std::exp(r2 * seconds)) / (r2 - r1);
}

double springSettlingTime(double response, double dampingFraction) {
    // The last moment, on a millisecond grid, at which the spring is still outside the band.
    constexpr double step = 0.001;
    double lastOutside = 0;
    for (double t = step; t <= longestSettling; t += step) {
        if (std::fabs(1 - spring(response, dampingFraction, t)) >= settledWithin)
            lastOutside = t;
    }
    return std::min(lastOutside + step, longestSettling);
}

} // namespace AnimationCurves

AnimationCurve AnimationCurve::linear() {
    return AnimationCurve(Kind::linear, 0, 0, 1, 1, 0);
}

AnimationCurve AnimationCurve::timingCurve(double x1, double y1, double x2, double y2) {
    return AnimationCurve(Kind::timingCurve, std::clamp(x1, 0.0, 1.0), y1, std::clamp(x2, 0.0, 1.0),
                          y2, 0);
}

AnimationCurve AnimationCurve::easeOut() {
    return timingCurve(0, 0, 0.58, 1);
}

AnimationCurve AnimationCurve::spring(double response, double dampingFraction) {
    return AnimationCurve(Kind::spring, response, dampingFraction, 0, 0,
                          AnimationCurves::springSettlingTime(response, dampingFraction));
}

double AnimationCurve::value(double progress) const {
    if (!(progress > 0))
        return 0;
    if (progress >= 1)
        return 1;
    switch (m_kind) {
    case Kind::linear:
        return progress;
    case Kind::timingCurve:
        return AnimationCurves::cubicBezier(m_a, m_b, m_c, m_d, progress);
    case Kind::spring:
        return AnimationCurves::spring(m_a, m_b, progress * m_settlingTime);
    }
    return progress;
}

} // namespace SpinWheel
