#pragma once

#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Widgets/WidgetCenter.h"
#include "Zerezozu/Domain/Extensions/UserDefaults+Utils.h"
#include "Zerezozu/Domain/Models/Preference.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

// The user's settings for the whole process. The record lives as JSON in the standard defaults;
// `preference` is the copy screens observe. A screen changes a setting by reading the stored
// record, changing the field and writing the whole record back through setStoredPreference(),
// which stores it, publishes what the defaults then hold, copies that record's JSON to the app
// group under "preference" for other programs of the group, and asks the widgets to reload.
//
// So `preference` always equals a fresh read of the stored record, and the app group holds its
// JSON. Construction publishes (and mirrors) the stored record but writes nothing to the
// standard defaults: they stay empty until the first setting is written.
//
// Main thread only, including its destruction.
class PreferenceStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(Preference preference READ preference NOTIFY preferenceChanged)
    Q_PROPERTY(Preference storedPreference READ storedPreference WRITE setStoredPreference NOTIFY
                   preferenceChanged)

public:
    static constexpr std::string_view storageKey = "com.larkfen.wheelwise.preference";

    // What the store reaches besides the record; each default is the app's own.
    struct Environment {
        // Where the record is kept.
        Platform::UserDefaults standardDefaults = Platform::UserDefaults::standard();
        // The app-group suite, opened anew for each mirror; none when it is unavailable.
        std::function<std::optional<Platform::UserDefaults>()> appGroup{};
        // Told to reload after each mirror; none: the system's widget centre.
        std::shared_ptr<Platform::Widgets::WidgetCenter> widgetCenter{};
    };

    explicit PreferenceStore(QObject *parent = nullptr);
    explicit PreferenceStore(Environment environment, QObject *parent = nullptr);
    ~PreferenceStore() override;

    // The published copy.
    const Preference &preference() const { return m_preference; }
    // Hands `observer` the current preference now and each newly published one after it, until
    // `context` goes.
    QMetaObject::Connection observePreference(QObject *context,
                                              std::function<void(const Preference &)> observer);

    // The record as the defaults hold it now, read and decoded afresh (the default record when
    // nothing usable is stored).
    Preference storedPreference() const;
    // Stores the record, then publishes what the defaults hold: after a write that could not
    // be encoded, that is the record stored before.
    void setStoredPreference(const Preference &preference);

    const Storage<Preference> &storage() const { return m_storedPreference; }

signals:
    // Before and after each publication, also when the value is the same.
    void preferenceAboutToChange();
    void preferenceChanged();

private:
    void publish(const Preference &preference);
    void mirrorToAppGroup(const Preference &preference);

    Storage<Preference> m_storedPreference;
    std::function<std::optional<Platform::UserDefaults>()> m_appGroup;
    std::shared_ptr<Platform::Widgets::WidgetCenter> m_widgetCenter;
    Preference m_preference;
};
