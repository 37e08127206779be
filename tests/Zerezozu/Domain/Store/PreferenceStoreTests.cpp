#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Widgets/RecordingWidgetCenter.h"
#include "Zerezozu/Domain/Models/Preference.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/SharedAppGroup.h"
#include "tests/Support/TemporaryStorage.h"
#include "tests/Zerezozu/Domain/Managers/GrowthTestSupport.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using GrowthTestSupport::RecordedLog;
using Platform::DefaultsValue;
using Platform::UserDefaults;
using Platform::Widgets::RecordingWidgetCenter;

namespace {

constexpr std::string_view key = PreferenceStore::storageKey;

std::optional<std::string> text(const std::optional<DefaultsValue::Bytes> &bytes) {
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

std::string json(const Preference &preference) {
    return ZerezozuCore::JsonEncoder().encode(preference);
}

DefaultsValue data(std::string_view json) {
    return DefaultsValue(DefaultsValue::Bytes(json.begin(), json.end()));
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<PreferenceStore> makeStore() {
        return std::make_unique<PreferenceStore>(
            PreferenceStore::Environment{.widgetCenter = widgets});
    }

    std::optional<std::string> standardJson() const {
        return text(UserDefaults::standard().data(key));
    }
    std::optional<std::string> appGroupJson() const {
        return text(ZerezozuCore::SharedAppGroup::userDefaults()->data(
            ZerezozuCore::SharedAppGroup::Key::preference));
    }
    // What the store itself logged, and the storage's error lines.
    std::vector<std::string> storeLines() const {
        std::vector<std::string> lines = log.linesContaining("[PreferenceStore]");
        for (const std::string &line : log.linesContaining("[error]")) {
            lines.push_back(line);
        }
        return lines;
    }

    TemporaryStorage storage;
    std::shared_ptr<RecordingWidgetCenter> widgets = std::make_shared<RecordingWidgetCenter>();
    RecordedLog log;
};

} // namespace

TEST_F(PreferenceStoreTest, AFirstLaunchPublishesAndMirrorsTheDefaultRecordButStoresNothing) {
    const auto store = makeStore();

    EXPECT_EQ(store->preference().description(), Preference().description());
    EXPECT_EQ(appGroupJson(), json(Preference()));
    EXPECT_EQ(standardJson(), std::nullopt);
    EXPECT_EQ(widgets->reloadCount(), 1U);
    EXPECT_EQ(storeLines(),
              (std::vector<std::string>{"[info] [PreferenceStore] Publish preference: " +
                                        Preference().description()}));
}

TEST_F(PreferenceStoreTest, WritingTheStoredRecordStoresPublishesMirrorsAndReloadsInThatOrder) {
    const auto store = makeStore();
    widgets->reset();

    std::vector<std::string> events;
    QObject::connect(store.get(), &PreferenceStore::preferenceAboutToChange, [&] {
        events.push_back(std::string("about to change, sound ") +
                         (store->preference().isSoundEnabled() ? "on" : "off"));
    });
    QObject::connect(store.get(), &PreferenceStore::preferenceChanged, [&] {
        events.push_back(std::string("changed, sound ") +
                         (store->preference().isSoundEnabled() ? "on" : "off") +
                         ", stored: " + (standardJson() ? "yes" : "no"));
    });
    widgets->setObserver([&] {
        events.push_back("widgets reloaded, app group: " +
                         std::string(appGroupJson() == standardJson() ? "current" : "stale"));
    });

    Preference preference = store->storedPreference();
    preference.setSoundEnabled(false);
    store->setStoredPreference(preference);

    EXPECT_EQ(events, (std::vector<std::string>{"about to change, sound on",
                                                "changed, sound off, stored: yes",
                                                "widgets reloaded, app group: current"}));
    const std::optional<std::string> stored = standardJson();
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, json(preference));
    EXPECT_NE(stored->find(R"("isSoundEnabled":false)"), std::string::npos);
    EXPECT_EQ(appGroupJson(), stored);
    EXPECT_FALSE(store->preference().isSoundEnabled());
    EXPECT_EQ(widgets->reloadCount(), 1U);

    const std::vector<std::string> lines = storeLines();
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[1],
              "[info] [PreferenceStore] Stored preference updated: " + preference.description());
    EXPECT_EQ(lines[2], "[info] [PreferenceStore] Publish preference: " + preference.description());
}

TEST_F(PreferenceStoreTest, EveryReadOfTheStoredRecordGoesToTheDefaults) {
    const auto store = makeStore();
    // Another writer of the same defaults, such as a second copy of the app.
    ASSERT_TRUE(UserDefaults::standard().set(key, data(R"({"darkMode":2})")));
    EXPECT_EQ(store->storedPreference().darkMode(), 2);
    EXPECT_EQ(store->preference().darkMode(), 0) << "only a write publishes";
}

TEST_F(PreferenceStoreTest, WhatIsStoredAtLaunchDecidesWhatIsPublished) {
    Preference ocean;
    ocean.setWheelPaletteID("ocean");
    struct Case {
        const char *name;
        DefaultsValue stored;
        std::string published;
        bool decodeFailureLogged;
    };
    const Case cases[] = {
        {"text instead of data", DefaultsValue(R"({"darkMode":2})"), Preference().description(),
         false},
        {"a coin that does not exist", data(R"({"darkMode":2,"coinType":"gold"})"),
         Preference().description(), true},
        {"data that is not JSON", data("{darkMode"), Preference().description(), true},
        {"the palette under the older key", data(R"({"theme":"ocean"})"), ocean.description(),
         false},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const RecordedLog caseLog;
        ASSERT_TRUE(UserDefaults::standard().set(key, testCase.stored));
        const std::optional<DefaultsValue> before = UserDefaults::standard().object(key);

        const auto store = makeStore();
        EXPECT_EQ(store->preference().description(), testCase.published);
        EXPECT_EQ(appGroupJson(), json(store->preference()));
        EXPECT_EQ(caseLog.linesContaining("[error]").size(),
                  testCase.decodeFailureLogged ? 1U : 0U);
        if (testCase.decodeFailureLogged) {
            EXPECT_EQ(caseLog.linesContaining("[error]").front().rfind(
                          "[error] 💣 [UserDefaults+Utils] storage_decode_failed error: ", 0),
                      0U);
        }
        EXPECT_EQ(UserDefaults::standard().object(key), before) << "reading never rewrites";
    }
    // The mirror of the older form already uses the current key.
    const std::optional<std::string> mirrored = appGroupJson();
    ASSERT_TRUE(mirrored);
    EXPECT_NE(mirrored->find(R"("wheelPaletteID":"ocean")"), std::string::npos);
    EXPECT_EQ(mirrored->find(R"("theme")"), std::string::npos);
}

TEST_F(PreferenceStoreTest, ARecordThatCannotBeEncodedKeepsAndRepublishesTheStoredOne) {
    const auto store = makeStore();
    Preference quiet;
    quiet.setSoundEnabled(false);
    store->setStoredPreference(quiet);
    const std::optional<std::string> stored = standardJson();
    widgets->reset();
    const RecordedLog writeLog;

    Preference broken = quiet;
    broken.setWheelSpinDuration(std::nan(""));
    broken.setHapticEnabled(false);
    store->setStoredPreference(broken);

    EXPECT_EQ(standardJson(), stored);
    EXPECT_EQ(store->preference().description(), quiet.description());
    EXPECT_EQ(appGroupJson(), stored);
    EXPECT_EQ(widgets->reloadCount(), 1U) << "the old record is published, mirrored and reloaded";
    const std::vector<std::string> lines = writeLog.lines();
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0].rfind("[error] 💣 [UserDefaults+Utils] storage_encode_failed error: ", 0), 0U)
        << lines[0];
    EXPECT_EQ(lines[1],
              "[info] [PreferenceStore] Stored preference updated: " + quiet.description());
    EXPECT_EQ(lines[2], "[info] [PreferenceStore] Publish preference: " + quiet.description());
}

TEST_F(PreferenceStoreTest, WithoutTheAppGroupTheWidgetsAreStillToldAndNothingFails) {
    PreferenceStore store(PreferenceStore::Environment{
        .appGroup = [] { return std::optional<UserDefaults>(); },
        .widgetCenter = widgets,
    });
    EXPECT_EQ(widgets->reloadCount(), 1U);
    EXPECT_EQ(appGroupJson(), std::nullopt);
    EXPECT_TRUE(log.linesContaining("[error]").empty());
}

TEST_F(PreferenceStoreTest, AnObserverGetsTheCurrentRecordThenEveryPublishedOne) {
    const auto store = makeStore();
    QObject context;
    std::vector<std::int64_t> seen;
    store->observePreference(
        &context, [&](const Preference &preference) { seen.push_back(preference.darkMode()); });
    Preference dark;
    dark.setDarkMode(2);
    store->setStoredPreference(dark);
    store->setStoredPreference(dark);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{0, 2, 2}));
}

TEST_F(PreferenceStoreTest, ScreensReadAndWriteTheRecordFromQml) {
    const auto store = makeStore();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import Zerezozu
        QtObject {
            property PreferenceStore store
            readonly property bool soundOn: store ? store.preference.isSoundEnabled : false
            readonly property string palette: store ? store.preference.wheelPaletteID : "?"
            function turnSoundOff() {
                let changed = store.storedPreference
                changed.isSoundEnabled = false
                changed.wheelPaletteID = "ocean"
                changed.coinType = "rome"
                store.storedPreference = changed
            }
        }
    )",
                      QUrl(QStringLiteral("qrc:/PreferenceStoreTest.qml")));
    std::unique_ptr<QObject> screen(
        component.createWithInitialProperties({{"store", QVariant::fromValue(store.get())}}));
    ASSERT_TRUE(screen) << component.errorString().toStdString();
    EXPECT_TRUE(screen->property("soundOn").toBool());
    EXPECT_EQ(screen->property("palette").toString(), QString());

    QMetaObject::invokeMethod(screen.get(), "turnSoundOff");

    EXPECT_FALSE(screen->property("soundOn").toBool()) << "the binding follows the publication";
    EXPECT_EQ(screen->property("palette").toString(), QStringLiteral("ocean"));
    EXPECT_FALSE(store->storedPreference().isSoundEnabled());
    EXPECT_EQ(store->storedPreference().wheelPaletteID(), "ocean");
    EXPECT_EQ(store->storedPreference().coinType(), CoinType::rome);
}
