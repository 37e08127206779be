/*
 * Relays a preference store's change signal and edits its record by reading, changing and writing
 * back a copy.
 */
#include "Zerezozu/Interface/UI/Common/PreferenceOptionModel.h"

#include "Zerezozu/Domain/Models/Preference.h"

PreferenceOptionModel::PreferenceOptionModel(QObject *parent)
    : QObject(parent) {}

void PreferenceOptionModel::setPreferenceStore(PreferenceStore *store) {
    if (m_preferenceStore == store) {
        return;
    }
    // Otherwise the previous store would keep triggering changed().
    disconnect(m_connection);
    m_preferenceStore = store;
    if (store) {
        m_connection = connect(store, &PreferenceStore::preferenceChanged, this,
                               &PreferenceOptionModel::changed);
    }
    emit changed();
}

void PreferenceOptionModel::store(const std::function<void(Preference &)> &change) {
    // The QPointer is also null once the store has been destroyed.
    if (!m_preferenceStore) {
        return;
    }
    Preference preference = m_preferenceStore->storedPreference();
    change(preference);
    m_preferenceStore->setStoredPreference(preference);
}
