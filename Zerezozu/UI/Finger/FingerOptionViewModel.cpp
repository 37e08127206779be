/*
 * Offers the finger roulette preferences for display and writes edits back to a PreferenceStore.
 * Getters read the store's preference, or a default Preference when no store is set; edits change
 * a copy of the stored preference and set it back whole. Successful setters emit nothing
 * themselves, as changed follows from the store's preferenceChanged signal.
 */
#include "Zerezozu/UI/Finger/FingerOptionViewModel.h"

#include "Zerezozu/Models/FingerRouletteState.h"
#include "Zerezozu/Models/Preference.h"
#include "Zerezozu/Resources/Strings.h"

#include <cmath>

FingerOptionViewModel::FingerOptionViewModel(QObject *parent)
    : QObject(parent) {}

void FingerOptionViewModel::setPreferenceStore(PreferenceStore *store) {
    if (m_preferenceStore == store) {
        return;
    }
    // Without this the previous store would go on triggering changed.
    disconnect(m_connection);
    m_preferenceStore = store;
    if (store) {
        m_connection = connect(store, &PreferenceStore::preferenceChanged, this,
                               &FingerOptionViewModel::changed);
    }
    emit changed();
}

int FingerOptionViewModel::touchWinners() const {
    return m_preferenceStore ? static_cast<int>(m_preferenceStore->preference().touchWinners())
                             : static_cast<int>(Preference().touchWinners());
}

bool FingerOptionViewModel::isTapMode() const {
    return m_preferenceStore ? m_preferenceStore->preference().isTapMode()
                             : Preference().isTapMode();
}

// Cuts off the fraction, so 2.9 seconds gives 2. NaN and infinity give 0, because converting them
// to int is undefined.
int FingerOptionViewModel::animationDuration() const {
    const double seconds = m_preferenceStore
                               ? m_preferenceStore->preference().touchAnimationDuration()
                               : Preference().touchAnimationDuration();
    return std::isfinite(seconds) ? static_cast<int>(std::trunc(seconds)) : 0;
}

QString FingerOptionViewModel::animationDurationText() const {
    return QString::number(animationDuration()) + QLatin1Char('s');
}

QString FingerOptionViewModel::tapModeFooter() {
    return Strings::touchTipTapMode(fingerRoulettePlayerLimit());
}

// Edits start from storedPreference, not from the preference the getters read, so a difference
// between the two is not written back by accident. Without a store the edit is dropped.
void FingerOptionViewModel::store(const std::function<void(Preference &)> &change) {
    if (!m_preferenceStore) {
        return;
    }
    Preference preference = m_preferenceStore->storedPreference();
    change(preference);
    m_preferenceStore->setStoredPreference(preference);
}

void FingerOptionViewModel::setTouchWinners(int winners) {
    // Both ends are allowed. A value outside is refused, not clamped, and changed is emitted so
    // that a bound control reads the old value again.
    if (winners < minimumWinnerCount || winners > maximumWinnerCount) {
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
