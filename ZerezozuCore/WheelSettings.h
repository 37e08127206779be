#pragma once

#include "ZerezozuCore/JsonCoding.h"

#include <optional>
#include <string>
#include <string_view>

namespace ZerezozuCore {

class Zerezozu;

// The settings that govern spinning a wheel. The global values come from the preferences; a
// decision may override allowRepeats and hideWeights (see effective()).
class WheelSettings {
public:
    static constexpr std::string_view typeName = "WheelSettings";

    // What decoding fills in for a missing or null key. The record itself has no defaults.
    static constexpr bool defaultAllowRepeats = true;
    static constexpr bool defaultHideWeights = false;
    static constexpr bool defaultDuplicateItems = true;
    static constexpr double defaultSpinDuration = 4.0;
    static constexpr bool defaultSpeakResult = false;
    static constexpr bool defaultResetWheelRequiresConfirmation = false;

    // Every value is stored as given, with no check (a zero or negative duration is kept).
    WheelSettings(bool allowRepeats, bool hideWeights, bool duplicateItems, double spinDuration,
                  bool speakResult, bool resetWheelRequiresConfirmation,
                  std::optional<std::string> wheelPaletteID);

    // The arguments of copyWith: each present value replaces the field, each absent one keeps it.
    // Members carry initialisers so that callers name only what they change.
    struct Changes {
        std::optional<bool> allowRepeats = std::nullopt;
        std::optional<bool> hideWeights = std::nullopt;
        std::optional<bool> duplicateItems = std::nullopt;
        std::optional<double> spinDuration = std::nullopt;
        std::optional<bool> speakResult = std::nullopt;
        std::optional<bool> resetWheelRequiresConfirmation = std::nullopt;
        std::optional<std::string> wheelPaletteID = std::nullopt;
    };

    // An absent wheelPaletteID keeps the current one, so this cannot clear a chosen palette;
    // assign the field for that.
    WheelSettings copyWith(const Changes &changes) const;
    // An equal copy.
    WheelSettings copyWith() const;

    // These settings with the decision's own allowRepeats and hideWeights where it has them.
    WheelSettings effective(const Zerezozu &zerezozu) const;

    bool allowRepeats() const { return m_allowRepeats; }
    void setAllowRepeats(bool allowRepeats) { m_allowRepeats = allowRepeats; }

    bool hideWeights() const { return m_hideWeights; }
    void setHideWeights(bool hideWeights) { m_hideWeights = hideWeights; }

    bool duplicateItems() const { return m_duplicateItems; }
    void setDuplicateItems(bool duplicateItems) { m_duplicateItems = duplicateItems; }

    // Seconds.
    double spinDuration() const { return m_spinDuration; }
    void setSpinDuration(double spinDuration) { m_spinDuration = spinDuration; }

    bool speakResult() const { return m_speakResult; }
    void setSpeakResult(bool speakResult) { m_speakResult = speakResult; }

    bool resetWheelRequiresConfirmation() const { return m_resetWheelRequiresConfirmation; }
    void setResetWheelRequiresConfirmation(bool requiresConfirmation) {
        m_resetWheelRequiresConfirmation = requiresConfirmation;
    }

    const std::optional<std::string> &wheelPaletteID() const { return m_wheelPaletteID; }
    void setWheelPaletteID(std::optional<std::string> wheelPaletteID) {
        m_wheelPaletteID = std::move(wheelPaletteID);
    }

    friend bool operator==(const WheelSettings &, const WheelSettings &) = default;

    Json encode(const JsonEncoder &encoder) const;
    // A missing or null key takes its default; a present value of the wrong type fails.
    static WheelSettings decode(const JsonValue &value);

private:
    bool m_allowRepeats;
    bool m_hideWeights;
    bool m_duplicateItems;
    double m_spinDuration;
    bool m_speakResult;
    bool m_resetWheelRequiresConfirmation;
    std::optional<std::string> m_wheelPaletteID;
};

} // namespace ZerezozuCore
