// The app's own store, sync manager and history mirror, built and started by the app's container
// as the program does, on the home, app group and cloud root the environment names
// (WHEELWISE_HOME, WHEELWISE_APP_GROUP, WHEELWISE_CLOUD), without a window. The sync kill test
// runs it, kills it and runs it again.
//
//   SyncKillChild settle              syncs until nothing is pending and a sync changes nothing,
//                                     then quits as the app does (waiting for pending writes)
//   SyncKillChild author PREFIX N K   settles, then makes another device's changes: N new
//                                     decisions (some with a new tag), deletes every Kth decision
//                                     and every fifth history result it holds, deletes the tag
//                                     "tag-1" and adds N / 20 results; then settles again
//   SyncKillChild restore ARCHIVE     restores the backup archive through the backup manager,
//                                     then settles
//
// Lines on standard output: "STARTED" once the container is set up, "RESTORED" once the restore
// said it succeeded, "SETTLED <decisions> <tags> <results>" at the end. The app's log goes to
// standard error, one line each, with the milliseconds since the start.

#include "Platform/Cloud/SyncEngine.h"
#include "Platform/Defaults/LargeBuffers.h"
#include "Platform/Defaults/StorageLocations.h"
#include "Platform/Dispatch/MainQueueScheduler.h"
#include "Platform/Logging/AbstractLogger.h"
#include "Platform/Logging/SharedLog.h"
#include "Zerezozu/Domain/Managers/BackupManager.h"
#include "Zerezozu/Domain/Managers/History/HistoryCloudMirror.h"
#include "Zerezozu/Domain/Managers/History/HistoryContext.h"
#include "Zerezozu/Domain/Managers/StorageManager.h"
#include "Zerezozu/Domain/Store/SyncManager.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreAction.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreReducer.h"
#include "Zerezozu/Interface/App/AppContainer.h"
#include "ZerezozuCore/Option.h"
#include "ZerezozuCore/Tag.h"
#include "ZerezozuCore/Zerezozu.h"

#include <QCoro/QCoroTimer>
#include <QGuiApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;
using ZerezozuCore::Option;
using ZerezozuCore::Tag;
using ZerezozuCore::UserData;
using ZerezozuCore::Zerezozu;

namespace {

const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

// One write per line, so that a line is either wholly in the pipe or not at all when the kill
// comes.
void say(const std::string &line) {
    const std::string text = line + "\n";
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
}

class StandardErrorLogger final : public Platform::Logging::AbstractLogger {
public:
    void logMessage(const Platform::Logging::LogMessage &message) override {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - started);
        const std::string text = std::to_string(elapsed.count()) + " " + message.message + "\n";
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
    }
};

bool hasPendingChanges(const Platform::Cloud::SyncEngine *engine) {
    return engine && (!engine->state().pendingRecordZoneChanges().empty() ||
                      !engine->state().pendingDatabaseChanges().empty());
}

std::set<std::string> resultIDs() {
    std::set<std::string> ids;
    if (const HistoryContext *context = StorageManager::shared().modelContext()) {
        for (const WheelHistory &result : context->fetch<WheelHistory>()) {
            ids.insert(result.id());
        }
    }
    return ids;
}

// Syncs the decisions and the history until two syncs in a row find nothing pending before or
// after them and change neither the user data nor the history.
QCoro::Task<> settle(AppContainer &container) {
    SyncManager &sync = container.syncManager();
    HistoryCloudMirror &mirror = container.historyCloudMirror();
    int quietRounds = 0;
    while (quietRounds < 2) {
        const SharedUserData before = container.zerezozuStore()->sharedUserData();
        const std::set<std::string> resultsBefore = resultIDs();
        const bool pendingBefore =
            hasPendingChanges(sync.syncEngine()) || hasPendingChanges(mirror.syncEngine());
        co_await sync.performSync();
        co_await mirror.performSync();
        const bool quiet = !pendingBefore && !hasPendingChanges(sync.syncEngine()) &&
                           !hasPendingChanges(mirror.syncEngine()) &&
                           container.zerezozuStore()->sharedUserData() == before &&
                           resultIDs() == resultsBefore;
        quietRounds = quiet ? quietRounds + 1 : 0;
        if (!quiet) {
            co_await QCoro::sleepFor(20ms);
        }
    }
}

std::vector<Option> twoOptions(const std::string &name) {
    return {Option({.name = name + " A"}), Option({.name = name + " B"})};
}

// Another device's edits, as its user would make them.
void author(ZerezozuStore &store, const std::string &prefix, int count, int every) {
    const Tag tag(prefix + "-tag", prefix + " tag");
    store.dispatch(ZerezozuStoreAction::saveTag(tag));

    UserData data = store.userData();
    std::vector<Zerezozu> decisions = data.zerezozuList();
    ZerezozuStoreRecordIDs saved;
    for (int index = 0; index < count; ++index) {
        const std::string name = prefix + " decision " + std::to_string(index);
        Zerezozu decision({.id = prefix + "-" + std::to_string(index),
                           .name = name,
                           .options = twoOptions(name)});
        if (index % 5 == 0) {
            decision.setTags(std::vector<std::string>{tag.id()});
        }
        saved.push_back(ZerezozuStoreReducer::recordID(decision.id()));
        decisions.push_back(std::move(decision));
    }
    data.setZerezozuList(decisions);
    store.dispatch(ZerezozuStoreAction::replaceUserData(std::move(data), std::move(saved)));

    for (std::size_t index = 0; index < decisions.size();
         index += static_cast<std::size_t>(every)) {
        if (decisions[index].id().starts_with(prefix)) {
            continue;
        }
        store.dispatch(ZerezozuStoreAction::removeZerezozu(decisions[index].id()));
    }
    store.dispatch(ZerezozuStoreAction::removeTag("tag-1"));

    StorageManager &history = StorageManager::shared();
    const std::vector<WheelHistory> results = history.modelContext()->fetch<WheelHistory>();
    for (std::size_t index = 0; index < results.size(); index += 5) {
        history.remove(results[index]);
    }
    for (int index = 0; index < count / 20; ++index) {
        history.insertAndSave(WheelHistory({.zerezozuID = prefix + "-" + std::to_string(index),
                                            .result = prefix + " result " + std::to_string(index),
                                            .zerezozuName = prefix}));
    }
}

QCoro::Task<> restore(AppContainer &container, std::filesystem::path archive) {
    try {
        co_await container.backupManager()->restore(BackupManager::BackupItem::fromURL(archive),
                                                    container.zerezozuStore());
        say("RESTORED");
    } catch (const std::exception &error) {
        say(std::string("RESTORE FAILED ") + error.what());
    }
}

QCoro::Task<int> run(AppContainer &container, std::vector<std::string> arguments) {
    // The history's storage and mirror are set up by a task the container queued: after it.
    co_await QCoro::sleepFor(0ms);
    say("STARTED");
    const std::string &mode = arguments.at(0);
    if (mode == "restore") {
        co_await restore(container, arguments.at(1));
    } else if (mode == "author") {
        co_await settle(container);
        author(*container.zerezozuStore(), arguments.at(1), std::stoi(arguments.at(2)),
               std::stoi(arguments.at(3)));
    } else if (mode != "settle") {
        say("unknown mode " + mode);
        co_return 2;
    }
    co_await settle(container);
    const UserData &data = container.zerezozuStore()->userData();
    say("SETTLED " + std::to_string(data.zerezozuList().size()) + " " +
        std::to_string(data.tags().size()) + " " + std::to_string(resultIDs().size()));
    co_return 0;
}

} // namespace

int main(int argc, char *argv[]) {
    Platform::LargeBuffers::mapLargeBlocksApart();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty()) {
        std::fprintf(stderr, "usage: SyncKillChild settle | author PREFIX N K | restore ARCHIVE\n");
        return 2;
    }
    Platform::Logging::SharedLog::shared().addLogger(std::make_shared<StandardErrorLogger>());
    if (Platform::StorageLocations::prepareFolders()) {
        return 1;
    }
    Platform::MainQueueScheduler mainQueue;
    ZerezozuCore::setMainScheduler(&mainQueue);

    int status = 1;
    {
        AppContainer::Environment environment;
        // Only what the store, the sync and the history need at a launch.
        environment.launchSteps.setupGrowth = {};
        environment.launchSteps.preloadAudio = {};
        environment.launchSteps.setupTips = {};
        AppContainer container{std::move(environment)};
        container.setup();
        QTimer::singleShot(0, &app, [&container, &status, arguments] {
            [](AppContainer &target, int &result, std::vector<std::string> given) -> QCoro::Task<> {
                result = co_await run(target, std::move(given));
                QCoreApplication::quit();
            }(container, status, arguments);
        });
        QGuiApplication::exec();
        // As the program quits: the last change of the user data is on disk before it goes.
        container.zerezozuStore()->waitForPendingWrites();
    }
    ZerezozuCore::setMainScheduler(nullptr);
    Platform::Logging::SharedLog::shared().flush();
    return status;
}
