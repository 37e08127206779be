/*
 * Gives the wheel screen tests a set of app stores on a temporary folder and a virtual clock, so
 * that they can save decisions, change preferences and read back the outcome without waiting in
 * real time. Decisions and preferences go through an AppContainer built from recording services,
 * while wheel history goes to a separate StorageManager that a test passes on to the code it
 * checks. The container and the tests share one scheduler, so a test moves queued work along by
 * advancing or draining the virtual time.
 */
#pragma once

#include "Platform/Defaults/StorageLocations.h"
#include "Platform/UserActivities/RecordingUserActivityCenter.h"
#include "Platform/Watch/RecordingWatchSession.h"
#include "Platform/Widgets/RecordingWidgetCenter.h"
#include "Zerezozu/Domain/Managers/StorageManager.h"
#include "Zerezozu/Domain/Models/Preference.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreAction.h"
#include "Zerezozu/Interface/App/AppContainer.h"
#include "ZerezozuCore/Option.h"
#include "ZerezozuCore/Zerezozu.h"
#include "tests/Support/TemporaryStorage.h"
#include "tests/Zerezozu/Domain/Managers/GrowthTestSupport.h"
#include "tests/Zerezozu/Interface/App/ContainerTestSupport.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace WheelScreenTest {

using GrowthTestSupport::VirtualTime;

// A decision of three options "<id>-1" … "<id>-3" named A, B and C.
inline ZerezozuCore::Zerezozu decision(const std::string &id,
                                       std::optional<bool> allowRepeats = std::nullopt,
                                       std::optional<bool> hideWeights = std::nullopt) {
    // An override left at nullopt stays unset in the decision, which leaves the choice to the
    // preference.
    return ZerezozuCore::Zerezozu(
        {.id = id,
         .icon = "🍕",
         .name = "Lunch " + id,
         .options = {ZerezozuCore::Option({.id = id + "-1", .name = "A"}),
                     ZerezozuCore::Option({.id = id + "-2", .name = "B"}),
                     ZerezozuCore::Option({.id = id + "-3", .name = "C"})},
         .allowRepeats = allowRepeats,
         .hideWeights = hideWeights});
}

// The app's stores over a fresh installation folder, in virtual time, with recording
// watch, widget and activity centres and a history store of its own.
class Stores {
public:
    Stores()
        : m_container(environment()) {
        // The container's launch step for history storage is a no-op here, so this separate store
        // has to be set up before a test uses it.
        m_history.setup(false);
    }
    // The body runs before any member is destroyed, so pending writes finish while the temporary
    // folder and the scheduler still exist.
    ~Stores() { m_container.zerezozuStore()->waitForPendingWrites(); }
    Stores(const Stores &) = delete;
    Stores &operator=(const Stores &) = delete;

    ZerezozuStore &store() { return *m_container.zerezozuStore(); }
    PreferenceStore &preferences() { return *m_container.preferenceStore(); }
    StorageManager &history() { return m_history; }
    VirtualTime &time() { return m_time; }

    // Adds (and selects) the decision as the user's own save.
    void add(const ZerezozuCore::Zerezozu &zerezozu) { store().save(zerezozu, false); }

    void select(const std::string &id) {
        store().dispatch(ZerezozuStoreAction::makeKeyZerezozu(id));
    }

    // The change is applied to a copy, which is then stored as a whole; nothing reaches the store
    // until the callback has returned.
    void changePreference(const std::function<void(Preference &)> &change) {
        Preference preference = preferences().storedPreference();
        change(preference);
        preferences().setStoredPreference(preference);
    }

    std::optional<ZerezozuCore::Zerezozu> stored(const std::string &id) {
        return store().userData().zerezozu(id);
    }

    std::vector<WheelHistory> records() { return m_history.modelContext()->fetch<WheelHistory>(); }

private:
    // Called while m_container is being initialized, so it may use only members declared before
    // that one.
    AppContainer::Environment environment() {
        AppContainer::Environment environment = m_services.environment();
        environment.documentsFolder = Platform::StorageLocations::documentsFolder();
        // Empty steps keep the launch from touching history storage, growth or audio.
        environment.launchSteps = {
            .setupHistoryStorage = [](bool) {}, .setupGrowth = [] {}, .preloadAudio = [] {}};
        environment.scheduler = &m_time.scheduler();
        return environment;
    }

    // The order of these members matters: the folder comes first because the later ones build
    // paths, and the container comes last because its environment points to the scheduler.
    // Destruction runs the other way round, container first.
    TemporaryStorage m_storage;
    VirtualTime m_time;
    ContainerTestSupport::RecordingServices m_services;
    StorageManager m_history{Platform::StorageLocations::homeFolder() / "history.store"};
    AppContainer m_container;
};

} // namespace WheelScreenTest
