#include "Zerezozu/Interface/UI/ZerezozuEditor/Model/OptionWeightField.h"

#include "ZerezozuCore/Option.h"

#include <QList>
#include <QStringView>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace OptionWeightField {

QString textForWeight(std::optional<float> weight) {
    if (!weight) {
        return {};
    }
    const double value = static_cast<double>(*weight);
    if (!std::isfinite(value)) {
        return {};
    }
    const double whole = std::trunc(value);
    // 2^63 is exactly representable; anything at or beyond it does not fit the conversion.
    constexpr double limit = 9223372036854775808.0;
    if (whole >= limit || whole < -limit) {
        return QString::number(whole, 'f', 0);
    }
    return QString::number(static_cast<std::int64_t>(whole));
}

bool acceptsTypedKey(const QString &text, Qt::KeyboardModifiers modifiers) {
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return true;
    }
    return std::all_of(text.begin(), text.end(), [](QChar character) {
        return !character.isPrint() || (character >= u'0' && character <= u'9');
    });
}

Edit edit(const QString &text) {
    // Numerals of every kind count (other scripts' digits, fractions, Roman numerals), so that
    // pasted text is judged by what it means to show, not only by its ASCII digits.
    std::string numerals;
    bool onlyAscii = true;
    for (const uint codePoint : QStringView(text).toUcs4()) {
        if (!QChar::isNumber(static_cast<char32_t>(codePoint))) {
            continue;
        }
        if (codePoint >= '0' && codePoint <= '9') {
            numerals.push_back(static_cast<char>(codePoint));
        } else {
            onlyAscii = false;
            numerals.push_back('?');
        }
    }
    if (numerals.empty()) {
        return {std::nullopt, std::nullopt};
    }
    std::int64_t number = 0;
    const char *const end = numerals.data() + numerals.size();
    const auto [stop, error] = std::from_chars(numerals.data(), end, number);
    if (!onlyAscii || error != std::errc() || stop != end) {
        return {1.0f, std::nullopt};
    }
    constexpr auto lowest = static_cast<std::int64_t>(ZerezozuCore::Option::minWeight);
    constexpr auto highest = static_cast<std::int64_t>(ZerezozuCore::Option::maxWeight);
    const std::int64_t limited = std::clamp(number, lowest, highest);
    const auto weight = static_cast<float>(limited);
    if (limited != number) {
        return {weight, QString::number(limited)};
    }
    return {weight, std::nullopt};
}

std::optional<QString> textAfterWeightChange(std::optional<float> before,
                                             std::optional<float> after) {
    const bool same = before.has_value() == after.has_value() &&
                      (!before || *before == *after || (std::isnan(*before) && std::isnan(*after)));
    if (same) {
        return std::nullopt;
    }
    return textForWeight(after);
}

QString shareText(std::optional<float> probability) {
    if (!probability) {
        return QStringLiteral("-");
    }
    const float p = *probability;
    if (p > 0.0f && p < 1.0f) {
        return QStringLiteral("<1%");
    }
    if (p > 99.0f && p < 100.0f) {
        return QStringLiteral(">99%");
    }
    return textForWeight(p) + QLatin1Char('%');
}

std::optional<float> probability(bool hasName, std::optional<float> weight, float totalWeight) {
    if (!hasName || !(totalWeight > 0.0f)) {
        return std::nullopt;
    }
    const float p = weight.value_or(1.0f) / totalWeight * 100.0f;
    if (!(p >= ZerezozuCore::Option::minWeight && p <= ZerezozuCore::Option::maxWeight)) {
        return std::nullopt;
    }
    return p;
}

} // namespace OptionWeightField
