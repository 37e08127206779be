/*
 * Turns numbers, angles and points into text for the engine's log lines, with degrees() and
 * point() both relying on number() for the digits.
 */
#include "Packages/SpinWheel/Sources/Engine/LogText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace SpinWheel::LogText {

std::string number(double value) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), written.ptr);
    // Only plain integers lack both characters: 90 becomes "90.0", while "0.25" and "1e+22" stay
    // as they are. NaN and infinity returned earlier, since they would gain a ".0" here.
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

std::string degrees(double radians) {
    return number(radians * 57.29577951308232);
}

std::string point(QPointF value) {
    // Appended piece by piece: "(" + … trips a false -Wrestrict of g++ 12 at -O3.
    std::string text = "(";
    text += number(value.x());
    text += ", ";
    text += number(value.y());
    text += ")";
    return text;
}

} // namespace SpinWheel::LogText
