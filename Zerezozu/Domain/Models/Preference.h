#pragma once

#include "Zerezozu/Domain/Models/CoinType.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/SortType.h"
#include "ZerezozuCore/WheelSettings.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Every setting of the app that is not part of the user's decisions: sounds and haptics,
// appearance, the sync and backup switches, the wheel options, the options of the finger
// roulette, the number tool and the coin, and whether the first-run pages were seen. A plain
// value with no bounds of its own (the screens that set a field keep it in their range) and no
// equality. The preference store keeps the one persistent copy; screens read the copy it
// publishes and change a setting by writing a whole record back to it.
//
// In QML it is the value type `preference`, whose properties carry the field names; an unset
// text field reads as "" there, and "" written there unsets it.
class Preference {
    Q_GADGET
    Q_PROPERTY(
        bool hasCompletedOnboarding READ hasCompletedOnboarding WRITE setHasCompletedOnboarding)
    Q_PROPERTY(bool isSoundEnabled READ isSoundEnabled WRITE setSoundEnabled)
    Q_PROPERTY(bool isHapticEnabled READ isHapticEnabled WRITE setHapticEnabled)
    Q_PROPERTY(QString appIcon READ qmlAppIcon WRITE setQmlAppIcon)
    Q_PROPERTY(QString accentColor READ qmlAccentColor WRITE setQmlAccentColor)
    Q_PROPERTY(qint64 darkMode READ darkMode WRITE setDarkMode)
    Q_PROPERTY(bool iCloudSyncEnabled READ iCloudSyncEnabled WRITE setICloudSyncEnabled)
    Q_PROPERTY(bool autoBackupEnabled READ autoBackupEnabled WRITE setAutoBackupEnabled)
    Q_PROPERTY(bool hideWeight READ hideWeight WRITE setHideWeight)
    Q_PROPERTY(QString wheelPaletteID READ qmlWheelPaletteID WRITE setQmlWheelPaletteID)
    Q_PROPERTY(QString wheelThemeID READ qmlWheelThemeID WRITE setQmlWheelThemeID)
    Q_PROPERTY(bool speakResult READ speakResult WRITE setSpeakResult)
    Q_PROPERTY(bool nonrepeat READ nonrepeat WRITE setNonrepeat)
    Q_PROPERTY(bool duplicateOptions READ duplicateOptions WRITE setDuplicateOptions)
    Q_PROPERTY(double wheelSpinDuration READ wheelSpinDuration WRITE setWheelSpinDuration)
    Q_PROPERTY(bool resetWheelRequiresConfirmation READ resetWheelRequiresConfirmation WRITE
                   setResetWheelRequiresConfirmation)
    Q_PROPERTY(bool isTapMode READ isTapMode WRITE setTapMode)
    Q_PROPERTY(qint64 touchWinners READ touchWinners WRITE setTouchWinners)
    Q_PROPERTY(
        double touchAnimationDuration READ touchAnimationDuration WRITE setTouchAnimationDuration)
    Q_PROPERTY(bool sortNumbers READ sortNumbers WRITE setSortNumbers)
    Q_PROPERTY(double numberAnimationDuration READ numberAnimationDuration WRITE
                   setNumberAnimationDuration)
    Q_PROPERTY(QString coinType READ qmlCoinType WRITE setQmlCoinType)

public:
    static constexpr std::string_view typeName = "Preference";

    // The default record, which is also what a missing JSON key gives.
    Preference() = default;

    bool hasCompletedOnboarding() const { return m_hasCompletedOnboarding; }
    void setHasCompletedOnboarding(bool completed) { m_hasCompletedOnboarding = completed; }

    // Gates every sound of the app.
    bool isSoundEnabled() const { return m_isSoundEnabled; }
    void setSoundEnabled(bool enabled) { m_isSoundEnabled = enabled; }

    // Gates every haptic of the app.
    bool isHapticEnabled() const { return m_isHapticEnabled; }
    void setHapticEnabled(bool enabled) { m_isHapticEnabled = enabled; }

    // The alternate app icon; none for the primary one.
    const std::optional<std::string> &appIcon() const { return m_appIcon; }
    void setAppIcon(std::optional<std::string> appIcon) { m_appIcon = std::move(appIcon); }

    // The raw value of the chosen accent colour; none for the default accent.
    const std::optional<std::string> &accentColor() const { return m_accentColor; }
    void setAccentColor(std::optional<std::string> accentColor) {
        m_accentColor = std::move(accentColor);
    }

    // The interface style: 0 follows the system, 1 light, 2 dark.
    std::int64_t darkMode() const { return m_darkMode; }
    void setDarkMode(std::int64_t darkMode) { m_darkMode = darkMode; }

    bool iCloudSyncEnabled() const { return m_iCloudSyncEnabled; }
    void setICloudSyncEnabled(bool enabled) { m_iCloudSyncEnabled = enabled; }

    bool autoBackupEnabled() const { return m_autoBackupEnabled; }
    void setAutoBackupEnabled(bool enabled) { m_autoBackupEnabled = enabled; }

    // Wheels draw equal slices and hide the weights (a decision may override).
    bool hideWeight() const { return m_hideWeight; }
    void setHideWeight(bool hideWeight) { m_hideWeight = hideWeight; }

    // None, or an id that names no palette, means the default palette.
    const std::optional<std::string> &wheelPaletteID() const { return m_wheelPaletteID; }
    void setWheelPaletteID(std::optional<std::string> id) { m_wheelPaletteID = std::move(id); }

    // None, or an id that names no theme, means the default theme.
    const std::optional<std::string> &wheelThemeID() const { return m_wheelThemeID; }
    void setWheelThemeID(std::optional<std::string> id) { m_wheelThemeID = std::move(id); }

    bool speakResult() const { return m_speakResult; }
    void setSpeakResult(bool speakResult) { m_speakResult = speakResult; }

    // A winning option is switched off for the following spins: the inverse of allowing
    // repeats, as the wheel settings put it (a decision may override).
    bool nonrepeat() const { return m_nonrepeat; }
    void setNonrepeat(bool nonrepeat) { m_nonrepeat = nonrepeat; }

    // A short option list is repeated around the wheel.
    bool duplicateOptions() const { return m_duplicateOptions; }
    void setDuplicateOptions(bool duplicate) { m_duplicateOptions = duplicate; }

    // Seconds.
    double wheelSpinDuration() const { return m_wheelSpinDuration; }
    void setWheelSpinDuration(double seconds) { m_wheelSpinDuration = seconds; }

    // The order of the decision list; the watch gets it too.
    const ZerezozuCore::SortType &wheelSortBy() const { return m_wheelSortBy; }
    void setWheelSortBy(ZerezozuCore::SortType sortType) { m_wheelSortBy = sortType; }

    bool resetWheelRequiresConfirmation() const { return m_resetWheelRequiresConfirmation; }
    void setResetWheelRequiresConfirmation(bool requiresConfirmation) {
        m_resetWheelRequiresConfirmation = requiresConfirmation;
    }

    // The finger roulette takes taps instead of fingers held on the screen.
    bool isTapMode() const { return m_isTapMode; }
    void setTapMode(bool tapMode) { m_isTapMode = tapMode; }

    // How many winners the finger roulette draws.
    std::int64_t touchWinners() const { return m_touchWinners; }
    void setTouchWinners(std::int64_t winners) { m_touchWinners = winners; }

    // Seconds.
    double touchAnimationDuration() const { return m_touchAnimationDuration; }
    void setTouchAnimationDuration(double seconds) { m_touchAnimationDuration = seconds; }

    // The number tool shows its results in ascending order.
    bool sortNumbers() const { return m_sortNumbers; }
    void setSortNumbers(bool sortNumbers) { m_sortNumbers = sortNumbers; }

    // Seconds.
    double numberAnimationDuration() const { return m_numberAnimationDuration; }
    void setNumberAnimationDuration(double seconds) { m_numberAnimationDuration = seconds; }

    CoinType coinType() const { return m_coinType; }
    void setCoinType(CoinType coinType) { m_coinType = coinType; }

    // The seven wheel fields as one value: allowRepeats is the inverse of nonrepeat.
    ZerezozuCore::WheelSettings wheelSettings() const;
    // The inverse: sets the seven wheel fields from `settings` and leaves the other sixteen.
    void apply(const ZerezozuCore::WheelSettings &settings);

    // The record's debug form, every field by name in declaration order: "Preference(
    // hasCompletedOnboarding: false, isSoundEnabled: true, appIcon: nil, accentColor:
    // Optional("blue"), ..., wheelSpinDuration: 4.0, wheelSortBy: custom, ..., coinType: panda)"
    // (one line).
    std::string description() const;

    // Every field under its own name, in declaration order; the four optional texts are left
    // out when unset, never written as null.
    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
    // A missing or null key gives the field's default; a palette id missing under
    // "wheelPaletteID" is taken from the older key "theme". A value of the wrong type, a coin
    // that is not one of the six, or a sort type that does not read fails the whole read.
    // Other keys are ignored.
    static Preference decode(const ZerezozuCore::JsonValue &value);

private:
    QString qmlAppIcon() const;
    void setQmlAppIcon(const QString &name);
    QString qmlAccentColor() const;
    void setQmlAccentColor(const QString &rawValue);
    QString qmlWheelPaletteID() const;
    void setQmlWheelPaletteID(const QString &id);
    QString qmlWheelThemeID() const;
    void setQmlWheelThemeID(const QString &id);
    // The raw value; a text that names no coin changes nothing.
    QString qmlCoinType() const;
    void setQmlCoinType(const QString &rawValue);

    bool m_hasCompletedOnboarding = false;
    bool m_isSoundEnabled = true;
    bool m_isHapticEnabled = true;
    std::optional<std::string> m_appIcon;
    std::optional<std::string> m_accentColor;
    std::int64_t m_darkMode = 0;
    bool m_iCloudSyncEnabled = true;
    bool m_autoBackupEnabled = true;
    bool m_hideWeight = false;
    std::optional<std::string> m_wheelPaletteID;
    std::optional<std::string> m_wheelThemeID;
    bool m_speakResult = false;
    bool m_nonrepeat = false;
    bool m_duplicateOptions = true;
    double m_wheelSpinDuration = 4.0;
    ZerezozuCore::SortType m_wheelSortBy = ZerezozuCore::SortType::custom();
    bool m_resetWheelRequiresConfirmation = false;
    bool m_isTapMode = false;
    std::int64_t m_touchWinners = 1;
    double m_touchAnimationDuration = 4.0;
    bool m_sortNumbers = false;
    double m_numberAnimationDuration = 4.0;
    CoinType m_coinType = CoinType::panda;
};
