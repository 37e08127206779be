/*
 * Holds the wheel's settings as plain values and derives changed copies of them. copyWith() and
 * effective() leave the object they are called on untouched and return a new one, the first from a
 * set of optional changes, the second from a decision's own overrides. encode() and decode() use
 * the same key names, and decode() supplies the defaults for what the JSON lacks.
 */
#include "ZerezozuCore/WheelSettings.h"

#include "ZerezozuCore/Zerezozu.h"

namespace ZerezozuCore {

// Several neighbouring parameters are bools, so swapped arguments still compile; callers must keep
// the order, as copyWith() and decode() do.
WheelSettings::WheelSettings(bool allowRepeats, bool hideWeights, bool duplicateItems,
                             double spinDuration, bool speakResult,
                             bool resetWheelRequiresConfirmation,
                             std::optional<std::string> wheelPaletteID)
    : m_allowRepeats(allowRepeats)
    , m_hideWeights(hideWeights)
    , m_duplicateItems(duplicateItems)
    , m_spinDuration(spinDuration)
    , m_speakResult(speakResult)
    , m_resetWheelRequiresConfirmation(resetWheelRequiresConfirmation)
    , m_wheelPaletteID(std::move(wheelPaletteID)) {}

// Presence decides, not truth: a present false replaces a stored true. The palette is chosen as a
// whole optional, so it stays absent when neither side has one.
WheelSettings WheelSettings::copyWith(const Changes &changes) const {
    return WheelSettings(
        changes.allowRepeats.value_or(m_allowRepeats), changes.hideWeights.value_or(m_hideWeights),
        changes.duplicateItems.value_or(m_duplicateItems),
        changes.spinDuration.value_or(m_spinDuration), changes.speakResult.value_or(m_speakResult),
        changes.resetWheelRequiresConfirmation.value_or(m_resetWheelRequiresConfirmation),
        changes.wheelPaletteID ? changes.wheelPaletteID : m_wheelPaletteID);
}

WheelSettings WheelSettings::copyWith() const {
    return copyWith(Changes{});
}

// With a global allowRepeats of true and a decision that says false, the result is false; a
// decision that says nothing leaves true. Storing the result as the global settings would spread
// one decision's overrides to the others.
WheelSettings WheelSettings::effective(const Zerezozu &zerezozu) const {
    WheelSettings settings = *this;
    settings.m_allowRepeats = zerezozu.allowRepeats().value_or(m_allowRepeats);
    settings.m_hideWeights = zerezozu.hideWeights().value_or(m_hideWeights);
    return settings;
}

// An absent palette writes no key at all, which decode() reads back as absent.
Json WheelSettings::encode(const JsonEncoder &encoder) const {
    return JsonObjectWriter(encoder)
        .encode("allowRepeats", m_allowRepeats)
        .encode("hideWeights", m_hideWeights)
        .encode("duplicateItems", m_duplicateItems)
        .encode("spinDuration", m_spinDuration)
        .encode("speakResult", m_speakResult)
        .encode("resetWheelRequiresConfirmation", m_resetWheelRequiresConfirmation)
        .encodeIfPresent("wheelPaletteID", m_wheelPaletteID)
        .take();
}

// An object holding only hideWeights as true gives hideWeights true, allowRepeats true, a
// spinDuration of 4.0 and no palette.
WheelSettings WheelSettings::decode(const JsonValue &value) {
    const JsonObject object = value.object();
    const bool allowRepeats =
        object.decodeIfPresent<bool>("allowRepeats").value_or(defaultAllowRepeats);
    const bool hideWeights =
        object.decodeIfPresent<bool>("hideWeights").value_or(defaultHideWeights);
    const bool duplicateItems =
        object.decodeIfPresent<bool>("duplicateItems").value_or(defaultDuplicateItems);
    const double spinDuration =
        object.decodeIfPresent<double>("spinDuration").value_or(defaultSpinDuration);
    const bool speakResult =
        object.decodeIfPresent<bool>("speakResult").value_or(defaultSpeakResult);
    const bool resetWheelRequiresConfirmation =
        object.decodeIfPresent<bool>("resetWheelRequiresConfirmation")
            .value_or(defaultResetWheelRequiresConfirmation);
    // The palette has no default, so a missing one stays absent.
    return WheelSettings(allowRepeats, hideWeights, duplicateItems, spinDuration, speakResult,
                         resetWheelRequiresConfirmation,
                         object.decodeIfPresent<std::string>("wheelPaletteID"));
}

} // namespace ZerezozuCore
