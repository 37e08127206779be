#include "Zerezozu/Domain/Store/PreferenceStore.h"

#include "Zerezozu/Domain/Utilities/Log.h"
#include "ZerezozuCore/SharedAppGroup.h"

#include <exception>
#include <string>
#include <utility>

PreferenceStore::PreferenceStore(QObject *parent)
    : PreferenceStore(Environment{}, parent) {}

PreferenceStore::PreferenceStore(Environment environment, QObject *parent)
    : QObject(parent)
    , m_storedPreference(std::string(storageKey), Preference(),
                         std::move(environment.standardDefaults))
    , m_appGroup(environment.appGroup ? std::move(environment.appGroup)
                                      : &ZerezozuCore::SharedAppGroup::userDefaults)
    , m_widgetCenter(environment.widgetCenter ? std::move(environment.widgetCenter)
                                              : Platform::Widgets::WidgetCenter::shared()) {
    publish(m_storedPreference.get());
}

PreferenceStore::~PreferenceStore() = default;

QMetaObject::Connection
PreferenceStore::observePreference(QObject *context,
                                   std::function<void(const Preference &)> observer) {
    observer(m_preference);
    return connect(this, &PreferenceStore::preferenceChanged, context,
                   [this, observer = std::move(observer)] { observer(m_preference); });
}

Preference PreferenceStore::storedPreference() const {
    return m_storedPreference.get();
}

void PreferenceStore::setStoredPreference(const Preference &preference) {
    // A record that cannot be encoded is logged by the storage and leaves the old one stored.
    m_storedPreference.set(preference);
    // Both steps read the defaults again rather than trusting the value just handed in, so what
    // is logged and published is what a later launch will find.
    Log::info("Stored preference updated: " + m_storedPreference.get().description());
    publish(m_storedPreference.get());
}

void PreferenceStore::publish(const Preference &preference) {
    Log::info("Publish preference: " + preference.description());
    emit preferenceAboutToChange();
    m_preference = preference;
    emit preferenceChanged();
    mirrorToAppGroup(preference);
}

void PreferenceStore::mirrorToAppGroup(const Preference &preference) {
    ZerezozuCore::Bytes bytes;
    try {
        bytes = ZerezozuCore::JsonEncoder().encodeToBytes(preference);
    } catch (const std::exception &error) {
        Log::error("Failed to encode preference", &error);
        return;
    }
    if (std::optional<Platform::UserDefaults> appGroup = m_appGroup()) {
        appGroup->set(ZerezozuCore::SharedAppGroup::Key::preference,
                      Platform::DefaultsValue(std::move(bytes)));
    }
    // Widgets are told even without the app group: they may show other things than it holds.
    m_widgetCenter->reloadAllTimelines();
}
