/*
 * Builds the scratch world that the list and tag tests run in: a decision store and a preference
 * store whose outside effects go to recorders. The free functions make decisions, tags and rank
 * keys with fixed dates; install() puts them into the store in one dispatch, and customOrder() and
 * tagOrder() read back the ranked ids. Time is under the test's control through a virtual
 * scheduler and a fixed clock. The members depend on one another's lifetime, so their order in the
 * class matters.
 */
#pragma once

#include "Platform/Analytics/Analytics.h"
#include "Platform/Analytics/RecordingEventLogger.h"
#include "Platform/Logging/RecordingLogger.h"
#include "Platform/Logging/SharedLog.h"
#include "Platform/Widgets/RecordingWidgetCenter.h"
#include "Zerezozu/Domain/Store/DefaultZerezozuStoreEffectExecutor.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Domain/Store/RecordingZerezozuStorePorts.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "ZerezozuCore/Date.h"
#include "ZerezozuCore/LexoRank.h"
#include "ZerezozuCore/ServiceSlot.h"
#include "ZerezozuCore/Tag.h"
#include "ZerezozuCore/UserData.h"
#include "ZerezozuCore/VirtualScheduler.h"
#include "ZerezozuCore/Zerezozu.h"
#include "tests/Support/TemporaryStorage.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A decision store and a preference store over a scratch installation, with the log, the
// analytics and the widget reloads recorded. Shared by the list's and the tag chooser's tests.
namespace ListTest {

inline ZerezozuCore::Date date(double seconds) {
    return ZerezozuCore::Date::fromTimeIntervalSinceReferenceDate(seconds);
}

// An empty name becomes "Decision " plus the id, so id A is shown as "Decision A". Absent tags
// stay std::nullopt, which is not the same as an empty list.
inline ZerezozuCore::Zerezozu decision(const std::string &id, const std::string &rank,
                                       std::optional<std::vector<std::string>> tags = std::nullopt,
                                       const std::string &name = "",
                                       std::vector<std::string> options = {"Yes", "No"}) {
    std::vector<ZerezozuCore::Option> made;
    for (const std::string &option : options) {
        made.emplace_back(ZerezozuCore::Option::Init{.name = option});
    }
    return ZerezozuCore::Zerezozu({.id = id,
                                   .name = name.empty() ? "Decision " + id : name,
                                   .options = std::move(made),
                                   .tags = std::move(tags),
                                   .language = "en",
                                   .createdAt = date(100),
                                   .updatedAt = date(100),
                                   .rank = rank});
}

inline ZerezozuCore::Tag tag(const std::string &id, const std::string &rank,
                             std::optional<std::string> color = std::nullopt) {
    ZerezozuCore::Tag made(id, "Tag " + id, std::move(color), rank);
    // The same fixed time as the decisions have, so the dates give no order of their own.
    made.setCreatedAt(date(100));
    made.setUpdatedAt(date(100));
    return made;
}

// Rank keys in ascending order, far enough apart for many moves.
inline std::vector<std::string> ranks(std::size_t count) {
    // The first key is LexoRank::first itself, and each later one is next(1000) of the one before.
    // A count of 0 gives an empty list.
    std::vector<std::string> made;
    ZerezozuCore::LexoRank rank = ZerezozuCore::LexoRank::first(
        ZerezozuCore::LexoBucket::bucket0, 6, ZerezozuCore::LexoNumberSystemType::base36);
    for (std::size_t i = 0; i < count; ++i) {
        made.push_back(rank.string());
        rank = rank.next(1000);
    }
    return made;
}

// Cannot be copied: the store's environment holds the address of this object's scheduler, and the
// destructor takes this object's log out of the shared one.
class Stores {
public:
    Stores() {
        // Done before the stores are built, so that lines written while they start are recorded
        // too.
        Platform::Logging::SharedLog::shared().addLogger(log);
        ZerezozuStore::Environment environment;
        // A plain pointer to a member. The scheduler has to outlive the store, which the order of
        // the members ensures.
        environment.scheduler = &scheduler;
        // The reducer's clock stands at 5000, well after the 100 that decision() and tag() use, so
        // a time set by the reducer can be told from one given by a test.
        store =
            std::make_unique<ZerezozuStore>(std::string(ZerezozuStore::defaultStoreFileName),
                                            ZerezozuStoreReducer([] { return date(5000); }),
                                            std::make_unique<DefaultZerezozuStoreEffectExecutor>(
                                                RecordingZerezozuStorePorts::dependencies(ports)),
                                            std::move(environment));
        PreferenceStore::Environment preferenceEnvironment;
        // Answers that there is no app group, so the preference store gets no shared defaults from
        // it.
        preferenceEnvironment.appGroup = [] { return std::optional<Platform::UserDefaults>(); };
        preferenceEnvironment.widgetCenter = preferenceWidgets;
        preferences = std::make_unique<PreferenceStore>(std::move(preferenceEnvironment));
    }
    ~Stores() {
        // Pending writes are finished first and scheduled work after them, while the recorders
        // still exist. The log is taken out last, so that work is still recorded, and the shared
        // log does not carry this recorder into the next test.
        store->waitForPendingWrites();
        scheduler.runUntilIdle();
        Platform::Logging::SharedLog::shared().removeLogger(log);
    }
    Stores(const Stores &) = delete;
    Stores &operator=(const Stores &) = delete;

    void install(std::vector<ZerezozuCore::Zerezozu> decisions,
                 std::vector<ZerezozuCore::Tag> tags = {},
                 std::optional<std::string> selectedTag = std::nullopt) {
        // Built from an empty UserData, so a second call carries nothing over from the first.
        ZerezozuCore::UserData data;
        data.setZerezozuList(std::move(decisions));
        data.setTags(std::move(tags));
        data.setSelectedTagID(std::move(selectedTag));
        store->dispatch(ZerezozuStoreAction::replaceUserData(std::move(data), {}));
    }

    // The ids of all decisions in the user's own order.
    std::vector<std::string> customOrder() const {
        std::vector<std::string> ids;
        for (const ZerezozuCore::Zerezozu &zerezozu : store->userData().rankedZerezozus()) {
            ids.push_back(zerezozu.id());
        }
        return ids;
    }
    std::vector<std::string> tagOrder() const {
        std::vector<std::string> ids;
        for (const ZerezozuCore::Tag &tag : store->userData().rankedTags()) {
            ids.push_back(tag.id());
        }
        return ids;
    }

    std::vector<std::string> logLines() {
        // The flush comes first because lines still waiting in the shared log would be missing
        // from the copy.
        Platform::Logging::SharedLog::shared().flush();
        return log->lines();
    }
    // Compares whole lines, so a part of a line is not found.
    bool logged(const std::string &line) {
        const std::vector<std::string> lines = logLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    TemporaryStorage storage;
    ZerezozuCore::VirtualScheduler scheduler;
    std::shared_ptr<Platform::Logging::RecordingLogger> log =
        std::make_shared<Platform::Logging::RecordingLogger>();
    std::shared_ptr<Platform::Analytics::RecordingEventLogger> events =
        std::make_shared<Platform::Analytics::RecordingEventLogger>();
    const ZerezozuCore::ServiceSlot<Platform::Analytics::EventLogger>::Installation installedEvents{
        events};
    std::shared_ptr<RecordingZerezozuStorePorts> ports =
        std::make_shared<RecordingZerezozuStorePorts>();
    // Keeps the preference store's reloads apart from those of a view model that has a center of
    // its own.
    std::shared_ptr<Platform::Widgets::RecordingWidgetCenter> preferenceWidgets =
        std::make_shared<Platform::Widgets::RecordingWidgetCenter>();
    // The stores come last so that they are destroyed first, while the scheduler, the log and the
    // ports they use still exist.
    std::unique_ptr<ZerezozuStore> store;
    std::unique_ptr<PreferenceStore> preferences;
};

} // namespace ListTest
