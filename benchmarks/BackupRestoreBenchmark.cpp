// Restoring a backup of a 30 000-decision store over that store, every decision clashing and
// replaced: the main thread's longest stall (a 1 ms timer's lateness) beside the one step that
// must run there (the store taking the merged data: one replaceUserData), and the peak of
// resident memory above the store beside reading the archive once. Prints FIGURE lines
// (Figures.h).

#include "Figures.h"
#include "LargeUserData.h"
#include "Zerezozu/Domain/Store/DefaultZerezozuStoreEffectExecutor.h"
#include "Zerezozu/Domain/Store/ImportPresenting.h"
#include "Zerezozu/Domain/Store/RecordingZerezozuStorePorts.h"
#include "Zerezozu/Domain/Store/ZerezozuDocumentContent.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "ZerezozuCore/UserData.h"
#include "ZerezozuCore/VirtualScheduler.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <optional>
#include <string>

using ZerezozuCore::UserData;
namespace fs = std::filesystem;

namespace {

constexpr int decisions = 30'000;

const fs::path &scratchFolder() {
    static const fs::path folder = [] {
        char pattern[] = "/tmp/wheelwise-restore-benchmark-XXXXXX";
        const fs::path made = ::mkdtemp(pattern);
        ::setenv("WHEELWISE_HOME", (made / "home").c_str(), 1);
        ::setenv("WHEELWISE_APP_GROUP", (made / "group").c_str(), 1);
        fs::create_directories(made / "home" / "Documents");
        return made;
    }();
    return folder;
}

// Answers the question as a user would, a moment after it shows: replace them all.
class ReplacingPresenter final : public ImportPresenting {
public:
    void presentImportActionPrompt(long long,
                                   std::function<void(std::optional<ImportAction>)> done) override {
        QTimer::singleShot(0, [done] { done(ImportAction::replaceExisting); });
    }
    void showImportSucceeded() override {}
};

std::unique_ptr<ZerezozuStore> makeStore(ZerezozuCore::Scheduler &scheduler) {
    ZerezozuStore::Environment environment;
    environment.documentsFolder = scratchFolder() / "home" / "Documents";
    environment.scheduler = &scheduler;
    const auto ports = std::make_shared<RecordingZerezozuStorePorts>();
    auto store = std::make_unique<ZerezozuStore>(
        std::string(ZerezozuStore::defaultStoreFileName), ZerezozuStoreReducer(),
        std::make_unique<DefaultZerezozuStoreEffectExecutor>(ZerezozuStoreEffectDependencies{
            .watchSync = nullptr, .cloudSync = ports, .userActivityDeleter = ports}),
        std::move(environment));
    store->setImportPresenter(std::make_shared<ReplacingPresenter>());
    return store;
}

// The highest resident memory since the last reset, in MiB; a reset starts it at the present.
double peakResidentMebibytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kibibytes = 0;
            status >> kibibytes;
            return kibibytes / 1024.0;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}
void resetPeakResident() {
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Runs `task` to its end while a 1 ms timer ticks; gives the longest gap between two ticks
// beyond the interval, in milliseconds.
double longestStall(QCoro::Task<void> task) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    double longest = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, static_cast<double>(now - last) / 1e6 - 1.0);
        last = now;
    });
    ticker.start();
    QCoro::waitFor(std::move(task));
    ticker.stop();
    longest = std::max(longest, static_cast<double>(clock.nsecsElapsed() - last) / 1e6 - 1.0);
    return longest;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    scratchFolder();
    ZerezozuCore::VirtualScheduler scheduler;
    const UserData data = Benchmarks::makeLargeUserData(decisions);
    const fs::path archive = ZerezozuDocumentContent::exportArchive(data, ZerezozuCore::Date::now(),
                                                                    scratchFolder(), "Wheelwise");

    // Floor of the stall: the store taking data of this size, the one step the main thread
    // must run.
    double takeOnce = 0;
    {
        std::unique_ptr<ZerezozuStore> store = makeStore(scheduler);
        store->dispatch(ZerezozuStoreAction::replaceUserData(data, {}));
        store->waitForPendingWrites();
        // The action is made outside the timing, as the merge makes its data on the pool.
        std::optional<ZerezozuStoreAction> action;
        takeOnce = Benchmarks::medianMilliseconds(
            3, [&] { action = ZerezozuStoreAction::replaceUserData(data, {}); },
            [&] { store->dispatch(*action, ZerezozuStoreActionSource::dataImport); });
        store->waitForPendingWrites();
        scheduler.runUntilIdle();
    }

    // Floor of the memory: reading the archive once.
    resetPeakResident();
    double readOnce = 0;
    double readTime = 0;
    {
        const double before = Benchmarks::residentMebibytes();
        QElapsedTimer timer;
        timer.start();
        const UserData read = ZerezozuDocumentContent::readArchive(archive).takeUserData();
        readTime = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        readOnce = peakResidentMebibytes() - before;
        (void)read.zerezozuList().size();
    }

    // The restore: read, asked, merged, taken by the store.
    double stall = 0;
    double restoreTime = 0;
    double restorePeak = 0;
    {
        std::unique_ptr<ZerezozuStore> store = makeStore(scheduler);
        store->dispatch(ZerezozuStoreAction::replaceUserData(data, {}));
        store->waitForPendingWrites();
        scheduler.runUntilIdle();
        resetPeakResident();
        const double before = Benchmarks::residentMebibytes();
        QElapsedTimer timer;
        timer.start();
        stall = longestStall(store->importUserData(archive));
        restoreTime = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        restorePeak = peakResidentMebibytes() - before;
        store->waitForPendingWrites();
        scheduler.runUntilIdle();
    }

    Benchmarks::printFigureWithin("restore of 30 000 over 30 000, main thread's longest stall",
                                  stall, "ms", "store takes 30 000 (one replaceUserData)", takeOnce,
                                  100);
    Benchmarks::printFigure("restore of 30 000 over 30 000, peak resident above the store",
                            restorePeak, "MiB", "archive read once", readOnce, 3);
    Benchmarks::printFigure("restore of 30 000 over 30 000, in full", restoreTime, "ms",
                            "archive read once", readTime, 3);
    fs::remove_all(scratchFolder());
    return 0;
}
