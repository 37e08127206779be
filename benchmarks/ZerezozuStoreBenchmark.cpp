// Loading and saving a large store: 10 000 decisions of 20 options each (and 30 000 to see it
// grow), beside nlohmann's plain (unordered) parse and dump of the same bytes as the floor, and
// simdjson's parse alone as the near limit. Prints FIGURE lines (Figures.h).

#include "Figures.h"
#include "LargeUserData.h"
#include "Zerezozu/Domain/Store/DefaultZerezozuStoreEffectExecutor.h"
#include "Zerezozu/Domain/Store/RecordingZerezozuStorePorts.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Domain/Store/ZerezozuStorePersistence.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/SharedAppGroup.h"
#include "ZerezozuCore/UserData.h"
#include "ZerezozuCore/VirtualScheduler.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <simdjson.h>
#include <string>

using ZerezozuCore::UserData;
namespace fs = std::filesystem;

namespace {

// A scratch installation, so the writes go nowhere that matters.
const fs::path &scratchFolder() {
    static const fs::path folder = [] {
        char pattern[] = "/tmp/wheelwise-store-benchmark-XXXXXX";
        const fs::path made = ::mkdtemp(pattern);
        ::setenv("WHEELWISE_HOME", (made / "home").c_str(), 1);
        ::setenv("WHEELWISE_APP_GROUP", (made / "group").c_str(), 1);
        return made;
    }();
    return folder;
}

fs::path documents() {
    return scratchFolder() / "home" / "Documents";
}

void writeStoreFile(const std::string &text) {
    fs::create_directories(documents());
    std::ofstream(documents() / "WheelwiseSession.plist", std::ios::binary | std::ios::trunc)
        << text;
}

std::unique_ptr<ZerezozuStore> makeStore(ZerezozuCore::Scheduler &scheduler) {
    ZerezozuStore::Environment environment;
    environment.documentsFolder = documents();
    environment.scheduler = &scheduler;
    const auto ports = std::make_shared<RecordingZerezozuStorePorts>();
    return std::make_unique<ZerezozuStore>(
        std::string(ZerezozuStore::defaultStoreFileName), ZerezozuStoreReducer(),
        std::make_unique<DefaultZerezozuStoreEffectExecutor>(ZerezozuStoreEffectDependencies{
            .watchSync = nullptr, .cloudSync = ports, .userActivityDeleter = ports}),
        std::move(environment));
}

struct LoadTimes {
    double mainThread = 0; // read, decode, publish, hand the write back to the writer
    double inFull = 0;     // and the writer's part, until it is done
};

// What a launch does with the store file of `text`: load it, then let the writer finish.
LoadTimes timeLoads(const std::string &text, int runs) {
    writeStoreFile(text);
    ZerezozuCore::VirtualScheduler scheduler;
    std::unique_ptr<ZerezozuStore> store;
    LoadTimes times;
    times.mainThread = Benchmarks::medianMilliseconds(
        runs, [&] { store = makeStore(scheduler); },
        [&] {
            store->load();
            store->waitForPendingWrites();
            scheduler.runUntilIdle();
        });
    // The main thread's part alone: the writer's work is waited for outside the timing.
    std::vector<double> mainThread;
    for (int run = 0; run < runs; ++run) {
        store = makeStore(scheduler);
        const auto start = std::chrono::steady_clock::now();
        store->load();
        const auto end = std::chrono::steady_clock::now();
        store->waitForPendingWrites();
        scheduler.runUntilIdle();
        mainThread.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(mainThread.begin(), mainThread.end());
    times.inFull = times.mainThread;
    times.mainThread = mainThread[mainThread.size() / 2];
    store.reset();
    scheduler.runUntilIdle();
    return times;
}

} // namespace

int main() {
    scratchFolder();
    const UserData &data = Benchmarks::largeUserData();
    const std::string text = ZerezozuCore::JsonEncoder().encode(data);
    const double fileMebibytes = static_cast<double>(text.size()) / (1024.0 * 1024.0);
    constexpr int runs = 5;

    // Floors: nlohmann's plain parse and dump of the same bytes; simdjson's parse.
    const double rawParse = Benchmarks::medianMilliseconds(runs, [&] {
        const nlohmann::json parsed = nlohmann::json::parse(text);
        (void)parsed.size();
    });
    const nlohmann::json parsed = nlohmann::json::parse(text);
    const double rawDump = Benchmarks::medianMilliseconds(runs, [&] {
        const std::string dumped = parsed.dump();
        (void)dumped.size();
    });
    const double simdjsonParse = Benchmarks::medianMilliseconds(runs, [&] {
        simdjson::dom::parser parser;
        simdjson::dom::element root;
        const simdjson::error_code error = parser.parse(text.data(), text.size()).get(root);
        (void)error;
    });

    const LoadTimes load = timeLoads(text, runs);

    // The store in memory: resident memory after a load, above before it.
    ::malloc_trim(0);
    const double residentBefore = Benchmarks::residentMebibytes();
    double residentLoaded = 0;
    {
        writeStoreFile(text);
        ZerezozuCore::VirtualScheduler scheduler;
        std::unique_ptr<ZerezozuStore> store = makeStore(scheduler);
        store->load();
        store->waitForPendingWrites();
        scheduler.runUntilIdle();
        ::malloc_trim(0);
        residentLoaded = Benchmarks::residentMebibytes();
    }

    // A full save: encode, replace the file atomically, copy to the app group.
    ZerezozuStorePersistence persistence(ZerezozuStoreFile(documents() / "WheelwiseSession.plist"),
                                         &ZerezozuCore::SharedAppGroup::userDefaults);
    const double saveFull =
        Benchmarks::medianMilliseconds(runs, [&] { (void)persistence.write(data); });
    const double encode = Benchmarks::medianMilliseconds(runs, [&] {
        const std::string encoded = ZerezozuCore::JsonEncoder().encode(data);
        (void)encoded.size();
    });

    // Three times the store: the load grows with it.
    const std::string text30 =
        ZerezozuCore::JsonEncoder().encode(Benchmarks::makeLargeUserData(30'000));
    const LoadTimes load30 = timeLoads(text30, 3);

    std::printf("store file: %.2f MiB (10 000 decisions of 20 options), %.2f MiB at 30 000\n",
                fileMebibytes, static_cast<double>(text30.size()) / (1024.0 * 1024.0));
    Benchmarks::printFigure("launch's main-thread share: store load at 10 000", load.mainThread,
                            "ms", "nlohmann parse", rawParse, 1);
    Benchmarks::printFigure("store load at 10 000, with the writer's part", load.inFull, "ms",
                            "nlohmann parse + dump", rawParse + rawDump, 1.5);
    Benchmarks::printFigure("store load at 30 000, main thread", load30.mainThread, "ms",
                            "store load at 10 000, main thread", load.mainThread, 3);
    Benchmarks::printFigure("store in memory at 10 000 (resident above before the load)",
                            residentLoaded - residentBefore, "MiB", "store file", fileMebibytes, 4);
    Benchmarks::printFigure("store full save at 10 000", saveFull, "ms", "nlohmann dump", rawDump,
                            2);
    Benchmarks::printFigure("store encode at 10 000", encode, "ms", "nlohmann dump", rawDump, 1.5);
    Benchmarks::printFigure("near-limit: simdjson parse at 10 000", simdjsonParse, "ms",
                            "nlohmann parse", rawParse, 1);
    fs::remove_all(scratchFolder());
    return 0;
}
