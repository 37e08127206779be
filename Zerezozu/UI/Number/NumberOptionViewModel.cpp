/*
 * Reads and writes the number options held in a PreferenceStore. Getters ask the store's
 * preference() on each call, while setters copy storedPreference(), change one value and write the
 * whole back. The store's preferenceChanged is passed on as changed, so the setters emit nothing
 * themselves. Until a store is set, the getters give false or 0 and the setters do nothing.
 */
#include "Zerezozu/UI/Number/NumberOptionViewModel.h"

#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Models/Preference.h"

#include <algorithm>
#include <cmath>

NumberOptionViewModel::NumberOptionViewModel(QObject *parent)
    : QObject(parent) {}

void NumberOptionViewModel::setPreferenceStore(PreferenceStore *store) {
    if (m_preferenceStore == store) {
        return;
    }
    // The old store has to be let go first, or its changes would keep arriving here as changed().
    disconnect(m_connection);
    m_preferenceStore = store;
    if (store) {
        m_connection = connect(store, &PreferenceStore::preferenceChanged, this,
                               &NumberOptionViewModel::changed);
    }
    emit changed();
}

bool NumberOptionViewModel::sortNumbers() const {
    return m_preferenceStore && m_preferenceStore->preference().sortNumbers();
}

void NumberOptionViewModel::setSortNumbers(bool sortNumbers) {
    if (!m_preferenceStore) {
        return;
    }
    Preference preference = m_preferenceStore->storedPreference();
    preference.setSortNumbers(sortNumbers);
    m_preferenceStore->setStoredPreference(preference);
}

int NumberOptionViewModel::animationDuration() const {
    if (!m_preferenceStore) {
        return 0;
    }
    const double seconds = m_preferenceStore->preference().numberAnimationDuration();
    // Clamping leaves NaN as NaN, and casting that to int is undefined, so it is caught first.
    if (std::isnan(seconds)) {
        return minimumDuration;
    }
    // Clamping before the cast brings infinite or huge values into int's range. Fractions are
    // dropped: 2.9, if within the limits, gives 2 and is shown as "2s".
    return static_cast<int>(
        std::trunc(std::clamp(seconds, double(minimumDuration), double(maximumDuration))));
}

void NumberOptionViewModel::setAnimationDuration(int seconds) {
    if (!m_preferenceStore) {
        return;
    }
    Preference preference = m_preferenceStore->storedPreference();
    preference.setNumberAnimationDuration(std::clamp(seconds, minimumDuration, maximumDuration));
    m_preferenceStore->setStoredPreference(preference);
}

QString NumberOptionViewModel::animationDurationText() const {
    return QString::number(animationDuration()) + QLatin1Char('s');
}

bool NumberOptionViewModel::hasResultHistory() {
    return Platform::PlatformInfo::isAtLeast(17);
}
