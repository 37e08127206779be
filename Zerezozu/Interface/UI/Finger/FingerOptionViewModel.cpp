/*
 * Serves three roulette settings to the options sheet from the preference store its base class
 * holds. A getter reads the store's current preference, or a default-built Preference while there
 * is no store. A setter checks the header's bounds where the setting has them, then passes store()
 * a change to that one field.
 */
#include "Zerezozu/Interface/UI/Finger/FingerOptionViewModel.h"

#include "Zerezozu/Domain/Models/FingerRouletteState.h"
#include "Zerezozu/Domain/Models/Preference.h"
#include "Zerezozu/Interface/Resources/Strings.h"

#include <cmath>

FingerOptionViewModel::FingerOptionViewModel(QObject *parent)
    : PreferenceOptionModel(parent) {}

int FingerOptionViewModel::touchWinners() const {
    return preferenceStore() ? static_cast<int>(preferenceStore()->preference().touchWinners())
                             : static_cast<int>(Preference().touchWinners());
}

bool FingerOptionViewModel::isTapMode() const {
    return preferenceStore() ? preferenceStore()->preference().isTapMode()
                             : Preference().isTapMode();
}

int FingerOptionViewModel::animationDuration() const {
    const double seconds = preferenceStore()
                               ? preferenceStore()->preference().touchAnimationDuration()
                               : Preference().touchAnimationDuration();
    // Converting NaN or infinity to int is undefined in C++, so both read as 0. A finite 4.9 reads
    // as 4.
    return std::isfinite(seconds) ? static_cast<int>(std::trunc(seconds)) : 0;
}

QString FingerOptionViewModel::animationDurationText() const {
    return QString::number(animationDuration()) + QLatin1Char('s');
}

QString FingerOptionViewModel::tapModeFooter() {
    return Strings::touchTipTapMode(fingerRoulettePlayerLimit());
}

void FingerOptionViewModel::setTouchWinners(int winners) {
    if (winners < minimumWinnerCount || winners > maximumWinnerCount) {
        // Nothing is stored, yet the signal makes bindings read the old value again: with 3
        // stored, a refused 11 goes back to 3.
        emit changed();
        return;
    }
    store([winners](Preference &preference) { preference.setTouchWinners(winners); });
}

void FingerOptionViewModel::setTapMode(bool tapMode) {
    store([tapMode](Preference &preference) { preference.setTapMode(tapMode); });
}

void FingerOptionViewModel::setAnimationDuration(int seconds) {
    if (seconds < minimumDurationSeconds || seconds > maximumDurationSeconds) {
        emit changed();
        return;
    }
    store([seconds](Preference &preference) {
        preference.setTouchAnimationDuration(static_cast<double>(seconds));
    });
}
