/*
 * Carries the settings record between its forms: debug text, JSON, the wheel settings value and
 * the texts QML sees. Small overloads and helpers in the unnamed namespace do the conversion per
 * field type, and the members list the fields one by one. A new field therefore has to be added by
 * hand to `description`, `encode` and `decode`; one left out of `decode` silently falls back to
 * its default on each read.
 */
#include "Zerezozu/Domain/Models/Preference.h"

#include <charconv>
#include <utility>

using ZerezozuCore::Json;
using ZerezozuCore::JsonObject;
using ZerezozuCore::JsonObjectWriter;
using ZerezozuCore::SortOrder;
using ZerezozuCore::SortType;
using ZerezozuCore::WheelSettings;

namespace {

// The debug forms of the field types, as the record's description shows them.
std::string describe(bool value) {
    return value ? "true" : "false";
}

std::string describe(std::int64_t value) {
    return std::to_string(value);
}

// A double always shows a fraction or an exponent ("4.0", "0.25", "1e+20"), so it reads as one.
std::string describe(double value) {
    char buffer[64];
    // Without a format or precision, to_chars writes the shortest text that reads back as the same
    // double: 4.0 gives "4", 0.25 gives "0.25". It adds no terminating zero, so the text is cut at
    // `end`.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, error == std::errc() ? end : buffer);
    // The "n" catches "nan" and "inf", which must not get a fraction. "4" holds none of these
    // characters and becomes "4.0"; "1e+20" stays as it is.
    if (text.find_first_of(".eEn") == std::string::npos) {
        text += ".0";
    }
    return text;
}

// The quotes keep a set but empty text, Optional(""), apart from an unset one, nil.
std::string describe(const std::optional<std::string> &value) {
    return value ? "Optional(\"" + *value + "\")" : "nil";
}

std::string describe(const SortType &sortType) {
    std::string kind;
    switch (sortType.kind()) {
    case SortType::Kind::name:
        kind = "name";
        break;
    case SortType::Kind::createdAt:
        kind = "createdAt";
        break;
    case SortType::Kind::updatedAt:
        kind = "updatedAt";
        break;
    case SortType::Kind::lastUsedAt:
        kind = "lastUsedAt";
        break;
    case SortType::Kind::custom:
        kind = "custom";
        break;
    }
    // The order is added only where the sort type has one, as in "name(forward)"; otherwise the
    // kind stands alone, as in "custom".
    if (const std::optional<SortOrder> order = sortType.order()) {
        kind += *order == SortOrder::forward ? "(forward)" : "(reverse)";
    }
    return kind;
}

std::string describe(CoinType coinType) {
    return std::string(rawValue(coinType));
}

// Unset and set-but-empty both come out as an empty QString, so QML cannot tell them apart.
QString qmlText(const std::optional<std::string> &value) {
    return value ? QString::fromStdString(*value) : QString();
}

// An empty text becomes none, so a field cleared from QML is left out of the JSON as well.
std::optional<std::string> fromQmlText(const QString &text) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return text.toStdString();
}

// Overwrites `field` only when the key has a value, so the caller must have put the default there
// first. T is taken from the field, which makes the field's own type the one the JSON value has to
// match.
template<class T>
void decodeInto(const JsonObject &object, std::string_view key, T &field) {
    if (std::optional<T> value = object.decodeIfPresent<T>(key)) {
        field = std::move(*value);
    }
}

} // namespace

WheelSettings Preference::wheelSettings() const {
    // The arguments go by position and several are plain bools, so two of them swapped would still
    // compile. Only the first is inverted: nonrepeat true gives allowRepeats false.
    return WheelSettings(!m_nonrepeat, m_hideWeight, m_duplicateOptions, m_wheelSpinDuration,
                         m_speakResult, m_resetWheelRequiresConfirmation, m_wheelPaletteID);
}

// Undoes `wheelSettings`, so the same inversion applies: allowRepeats false sets nonrepeat to
// true. All seven fields are overwritten, not merged, and both functions must cover the same set.
void Preference::apply(const WheelSettings &settings) {
    m_nonrepeat = !settings.allowRepeats();
    m_hideWeight = settings.hideWeights();
    m_duplicateOptions = settings.duplicateItems();
    m_wheelSpinDuration = settings.spinDuration();
    m_speakResult = settings.speakResult();
    m_resetWheelRequiresConfirmation = settings.resetWheelRequiresConfirmation();
    m_wheelPaletteID = settings.wheelPaletteID();
}

std::string Preference::description() const {
    std::string text = "Preference(";
    const auto field = [&text](std::string_view name, const std::string &value) {
        // An open bracket at the end means no field has been written yet. Later the text ends in a
        // field's value, and no `describe` form ends in an open bracket, so each further field
        // gets its comma.
        if (text.back() != '(') {
            text += ", ";
        }
        text.append(name).append(": ").append(value);
    };
    field("hasCompletedOnboarding", describe(m_hasCompletedOnboarding));
    field("isSoundEnabled", describe(m_isSoundEnabled));
    field("isHapticEnabled", describe(m_isHapticEnabled));
    field("appIcon", describe(m_appIcon));
    field("accentColor", describe(m_accentColor));
    field("darkMode", describe(m_darkMode));
    field("iCloudSyncEnabled", describe(m_iCloudSyncEnabled));
    field("autoBackupEnabled", describe(m_autoBackupEnabled));
    field("hideWeight", describe(m_hideWeight));
    field("wheelPaletteID", describe(m_wheelPaletteID));
    field("wheelThemeID", describe(m_wheelThemeID));
    field("speakResult", describe(m_speakResult));
    field("nonrepeat", describe(m_nonrepeat));
    field("duplicateOptions", describe(m_duplicateOptions));
    field("wheelSpinDuration", describe(m_wheelSpinDuration));
    field("wheelSortBy", describe(m_wheelSortBy));
    field("resetWheelRequiresConfirmation", describe(m_resetWheelRequiresConfirmation));
    field("isTapMode", describe(m_isTapMode));
    field("touchWinners", describe(m_touchWinners));
    field("touchAnimationDuration", describe(m_touchAnimationDuration));
    field("sortNumbers", describe(m_sortNumbers));
    field("numberAnimationDuration", describe(m_numberAnimationDuration));
    field("coinType", describe(m_coinType));
    return text + ")";
}

// The keys are the stored format and must match those in `decode`; renaming one here alone would
// make the saved value read back as the default. The four optional texts use `encodeIfPresent`,
// the rest are written even when they equal their default.
Json Preference::encode(const ZerezozuCore::JsonEncoder &encoder) const {
    return JsonObjectWriter(encoder)
        .encode("hasCompletedOnboarding", m_hasCompletedOnboarding)
        .encode("isSoundEnabled", m_isSoundEnabled)
        .encode("isHapticEnabled", m_isHapticEnabled)
        .encodeIfPresent("appIcon", m_appIcon)
        .encodeIfPresent("accentColor", m_accentColor)
        .encode("darkMode", m_darkMode)
        .encode("iCloudSyncEnabled", m_iCloudSyncEnabled)
        .encode("autoBackupEnabled", m_autoBackupEnabled)
        .encode("hideWeight", m_hideWeight)
        .encodeIfPresent("wheelPaletteID", m_wheelPaletteID)
        .encodeIfPresent("wheelThemeID", m_wheelThemeID)
        .encode("speakResult", m_speakResult)
        .encode("nonrepeat", m_nonrepeat)
        .encode("duplicateOptions", m_duplicateOptions)
        .encode("wheelSpinDuration", m_wheelSpinDuration)
        .encode("wheelSortBy", m_wheelSortBy)
        .encode("resetWheelRequiresConfirmation", m_resetWheelRequiresConfirmation)
        .encode("isTapMode", m_isTapMode)
        .encode("touchWinners", m_touchWinners)
        .encode("touchAnimationDuration", m_touchAnimationDuration)
        .encode("sortNumbers", m_sortNumbers)
        .encode("numberAnimationDuration", m_numberAnimationDuration)
        .encode("coinType", m_coinType)
        .take();
}

Preference Preference::decode(const ZerezozuCore::JsonValue &value) {
    const JsonObject object = value.object();
    // Starts from the defaults, which `decodeInto` leaves in place for absent keys: an object
    // holding only "darkMode": 2 gives dark mode 2 and defaults for everything else.
    Preference preference;
    decodeInto(object, "hasCompletedOnboarding", preference.m_hasCompletedOnboarding);
    decodeInto(object, "isSoundEnabled", preference.m_isSoundEnabled);
    decodeInto(object, "isHapticEnabled", preference.m_isHapticEnabled);
    // The optional texts are assigned directly, because none is already their default and an
    // absent key gives just that.
    preference.m_appIcon = object.decodeIfPresent<std::string>("appIcon");
    preference.m_accentColor = object.decodeIfPresent<std::string>("accentColor");
    decodeInto(object, "darkMode", preference.m_darkMode);
    decodeInto(object, "iCloudSyncEnabled", preference.m_iCloudSyncEnabled);
    decodeInto(object, "autoBackupEnabled", preference.m_autoBackupEnabled);
    decodeInto(object, "hideWeight", preference.m_hideWeight);
    // Older builds kept the palette under "theme"; it is read only when the current key has
    // nothing, and the next write moves it to "wheelPaletteID".
    preference.m_wheelPaletteID = object.decodeIfPresent<std::string>("wheelPaletteID", "theme");
    preference.m_wheelThemeID = object.decodeIfPresent<std::string>("wheelThemeID");
    decodeInto(object, "speakResult", preference.m_speakResult);
    decodeInto(object, "nonrepeat", preference.m_nonrepeat);
    decodeInto(object, "duplicateOptions", preference.m_duplicateOptions);
    decodeInto(object, "wheelSpinDuration", preference.m_wheelSpinDuration);
    decodeInto(object, "wheelSortBy", preference.m_wheelSortBy);
    decodeInto(object, "resetWheelRequiresConfirmation",
               preference.m_resetWheelRequiresConfirmation);
    decodeInto(object, "isTapMode", preference.m_isTapMode);
    decodeInto(object, "touchWinners", preference.m_touchWinners);
    decodeInto(object, "touchAnimationDuration", preference.m_touchAnimationDuration);
    decodeInto(object, "sortNumbers", preference.m_sortNumbers);
    decodeInto(object, "numberAnimationDuration", preference.m_numberAnimationDuration);
    decodeInto(object, "coinType", preference.m_coinType);
    return preference;
}

QString Preference::qmlAppIcon() const {
    return qmlText(m_appIcon);
}

void Preference::setQmlAppIcon(const QString &name) {
    m_appIcon = fromQmlText(name);
}

QString Preference::qmlAccentColor() const {
    return qmlText(m_accentColor);
}

void Preference::setQmlAccentColor(const QString &rawValue) {
    m_accentColor = fromQmlText(rawValue);
}

QString Preference::qmlWheelPaletteID() const {
    return qmlText(m_wheelPaletteID);
}

void Preference::setQmlWheelPaletteID(const QString &id) {
    m_wheelPaletteID = fromQmlText(id);
}

QString Preference::qmlWheelThemeID() const {
    return qmlText(m_wheelThemeID);
}

void Preference::setQmlWheelThemeID(const QString &id) {
    m_wheelThemeID = fromQmlText(id);
}

// Gives the stored text, such as "panda", not a translated name; the setter accepts the same
// texts, so a value read in QML can be written back.
QString Preference::qmlCoinType() const {
    const std::string_view text = rawValue(m_coinType);
    // The size is passed along because a string_view does not promise a terminating zero.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void Preference::setQmlCoinType(const QString &text) {
    // The match is exact: "rome" selects that coin, while "Rome" or an empty text keeps the
    // present one. Unlike the optional texts, the coin has no unset state to fall back to.
    if (const std::optional<CoinType> coinType = coinTypeFromRawValue(text.toStdString())) {
        m_coinType = *coinType;
    }
}
