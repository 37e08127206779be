// Loading and saving a large store: 10 000 decisions of 20 options each, beside a plain
// nlohmann parse and dump of the same bytes as the floor to compare with.

#include "LargeUserData.h"
#include "Zerezozu/Store/DefaultZerezozuStoreEffectExecutor.h"
#include "Zerezozu/Store/RecordingZerezozuStorePorts.h"
#include "Zerezozu/Store/ZerezozuStore.h"
#include "Zerezozu/Store/ZerezozuStorePersistence.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/SharedAppGroup.h"
#include "ZerezozuCore/UserData.h"
#include "ZerezozuCore/VirtualScheduler.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using ZerezozuCore::UserData;
using ZerezozuCore::Zerezozu;
namespace fs = std::filesystem;

using Benchmarks::largeUserData;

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

const std::string &largeJson() {
    static const std::string text = ZerezozuCore::JsonEncoder().encode(largeUserData());
    return text;
}

void writeStoreFile() {
    fs::create_directories(documents());
    std::ofstream(documents() / "WheelwiseSession.plist", std::ios::binary | std::ios::trunc)
        << largeJson();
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

void setBytes(benchmark::State &state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(largeJson().size()));
    state.counters["file_MiB"] = static_cast<double>(largeJson().size()) / (1024.0 * 1024.0);
}

// What the main thread does at start-up: read, decode, publish and start the write back.
void StoreLoadOnMainThread(benchmark::State &state) {
    writeStoreFile();
    ZerezozuCore::VirtualScheduler scheduler;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<ZerezozuStore> store = makeStore(scheduler);
        state.ResumeTiming();
        store->load();
        state.PauseTiming();
        store->waitForPendingWrites(); // the background write back, not timed here
        store.reset();
        scheduler.runUntilIdle();
        writeStoreFile();
        state.ResumeTiming();
    }
    setBytes(state);
}

// The background write of a change: encode, replace the file atomically, copy to the app group.
void StoreSaveFull(benchmark::State &state) {
    ZerezozuStorePersistence persistence(ZerezozuStoreFile(documents() / "WheelwiseSession.plist"),
                                         &ZerezozuCore::SharedAppGroup::userDefaults);
    for (auto _ : state) {
        const ZerezozuStorePersistence::Outcome outcome = persistence.write(largeUserData());
        benchmark::DoNotOptimize(outcome.saved);
    }
    setBytes(state);
}

// The same without the app-group copy: encode and the atomic file replace.
void StoreSaveFileOnly(benchmark::State &state) {
    ZerezozuStorePersistence persistence(ZerezozuStoreFile(documents() / "WheelwiseSession.plist"),
                                         nullptr);
    for (auto _ : state) {
        const ZerezozuStorePersistence::Outcome outcome = persistence.write(largeUserData());
        benchmark::DoNotOptimize(outcome.saved);
    }
    setBytes(state);
}

void StoreDecode(benchmark::State &state) {
    for (auto _ : state) {
        auto decoded = UserData::decodeReporting(largeJson());
        benchmark::DoNotOptimize(decoded);
    }
    setBytes(state);
}

void StoreEncode(benchmark::State &state) {
    for (auto _ : state) {
        std::string text = ZerezozuCore::JsonEncoder().encode(largeUserData());
        benchmark::DoNotOptimize(text);
    }
    setBytes(state);
}

// The main thread's part of one change of a decision in the large store.
void StoreDispatchSave(benchmark::State &state) {
    ZerezozuCore::VirtualScheduler scheduler;
    std::unique_ptr<ZerezozuStore> store = makeStore(scheduler);
    store->dispatch(ZerezozuStoreAction::replaceUserData(largeUserData(), {}));
    store->waitForPendingWrites();
    Zerezozu changed = largeUserData().zerezozuList()[5000];
    int round = 0;
    for (auto _ : state) {
        changed.setName("Renamed " + std::to_string(++round));
        store->save(changed, false);
        state.PauseTiming();
        store->waitForPendingWrites();
        scheduler.runUntilIdle();
        state.ResumeTiming();
    }
}

void RawNlohmannParse(benchmark::State &state) {
    for (auto _ : state) {
        nlohmann::json parsed = nlohmann::json::parse(largeJson());
        benchmark::DoNotOptimize(parsed);
    }
    setBytes(state);
}

void RawNlohmannOrderedParse(benchmark::State &state) {
    for (auto _ : state) {
        nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(largeJson());
        benchmark::DoNotOptimize(parsed);
    }
    setBytes(state);
}

void RawNlohmannDump(benchmark::State &state) {
    const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(largeJson());
    for (auto _ : state) {
        std::string text = parsed.dump();
        benchmark::DoNotOptimize(text);
    }
    setBytes(state);
}

} // namespace

BENCHMARK(StoreLoadOnMainThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StoreSaveFull)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StoreSaveFileOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StoreDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(StoreEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(StoreDispatchSave)->Unit(benchmark::kMillisecond);
BENCHMARK(RawNlohmannParse)->Unit(benchmark::kMillisecond);
BENCHMARK(RawNlohmannOrderedParse)->Unit(benchmark::kMillisecond);
BENCHMARK(RawNlohmannDump)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    scratchFolder();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(scratchFolder());
    return 0;
}
