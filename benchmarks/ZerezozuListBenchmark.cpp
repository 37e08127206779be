// The decision list's shown list over a large store: 10 000 decisions of 20 options each.
// One keystroke in the search field recomputes the whole list (sort, search, tag filter) and
// hands the rows to the list's model; that should stay within one 16 ms frame.

#include "Figures.h"
#include "LargeUserData.h"
#include "Zerezozu/Domain/Store/DefaultZerezozuStoreEffectExecutor.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Domain/Store/RecordingZerezozuStorePorts.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Interface/UI/ZerezozuList/ZerezozuListViewModel.h"
#include "ZerezozuCore/SortType.h"
#include "ZerezozuCore/UserData.h"
#include "ZerezozuCore/VirtualScheduler.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using ZerezozuCore::SortOrder;
using ZerezozuCore::SortType;
using ZerezozuCore::UserData;
using ZerezozuCore::Zerezozu;

using Benchmarks::largeUserData;

namespace {

UserData withTagFilter() {
    UserData data = largeUserData();
    data.setSelectedTagID("TAG-3");
    return data;
}

void ShownList(benchmark::State &state, const UserData &data, SortType sortBy, bool searching,
               std::string text) {
    for (auto _ : state) {
        std::vector<Zerezozu> shown =
            ZerezozuListViewModel::shownDecisions(data, sortBy, searching, text);
        benchmark::DoNotOptimize(shown);
    }
}

void ShownListCustomOrder(benchmark::State &state) {
    ShownList(state, largeUserData(), SortType::custom(), false, "");
}
void ShownListByName(benchmark::State &state) {
    ShownList(state, largeUserData(), SortType::name(SortOrder::forward), false, "");
}
void ShownListByChangeDate(benchmark::State &state) {
    ShownList(state, largeUserData(), SortType::updatedAt(SortOrder::reverse), false, "");
}
void ShownListTagFilter(benchmark::State &state) {
    static const UserData data = withTagFilter();
    ShownList(state, data, SortType::custom(), false, "");
}
// A keystroke: the text matches the names of one decision in a hundred and no option.
void ShownListSearchCafe(benchmark::State &state) {
    ShownList(state, largeUserData(), SortType::custom(), true, "cafe");
}
// The worst keystroke: one letter that every name and option holds.
void ShownListSearchOneLetter(benchmark::State &state) {
    ShownList(state, largeUserData(), SortType::name(SortOrder::forward), true, "n");
}
// A text nothing holds: every option name of every decision is searched.
void ShownListSearchNoMatch(benchmark::State &state) {
    ShownList(state, largeUserData(), SortType::custom(), true, "zzz");
}

// The keystroke as the screen runs it: the view model recomputes the list and updates its
// model, alternating between two texts so that every round changes the rows.
// A store that holds the large user data, its writes going to recording ports.
struct LargeStore {
    LargeStore()
        : ports(std::make_shared<RecordingZerezozuStorePorts>())
        , store(std::string(ZerezozuStore::defaultStoreFileName), ZerezozuStoreReducer(),
                std::make_unique<DefaultZerezozuStoreEffectExecutor>(
                    RecordingZerezozuStorePorts::dependencies(ports)),
                ZerezozuStore::Environment{.scheduler = &scheduler}) {
        store.dispatch(ZerezozuStoreAction::replaceUserData(largeUserData(), {}));
        store.waitForPendingWrites();
    }
    ~LargeStore() { store.waitForPendingWrites(); }

    ZerezozuCore::VirtualScheduler scheduler;
    std::shared_ptr<RecordingZerezozuStorePorts> ports;
    ZerezozuStore store;
};

void ViewModelKeystrokes(benchmark::State &state, const QString &first, const QString &second) {
    LargeStore large;
    ZerezozuStore &store = large.store;
    ZerezozuListViewModel viewModel;
    viewModel.setZerezozuStore(&store);
    viewModel.setSearching(true);
    bool flip = false;
    for (auto _ : state) {
        viewModel.setSearchText(flip ? first : second);
        flip = !flip;
        benchmark::DoNotOptimize(viewModel.decisions()->count());
    }
}

void ViewModelKeystroke(benchmark::State &state) {
    ViewModelKeystrokes(state, QStringLiteral("caf"), QStringLiteral("cafe"));
}
// The worst keystrokes: every decision is shown, and the model gets 10 000 rows each time.
void ViewModelKeystrokeOneLetter(benchmark::State &state) {
    ViewModelKeystrokes(state, QStringLiteral("n"), QStringLiteral("nu"));
}

using Clock = std::chrono::steady_clock;

double millisecondsOf(const std::function<void()> &work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The figures: the worst keystroke while a user types a text that every decision holds and
// deletes it again, and the worst change of the sort through the sort menu (each kind, then
// each direction), on the screen's view model over 10 000 decisions, worst of three rounds.
void printFigures() {
    LargeStore large;
    PreferenceStore preferences;
    ZerezozuListViewModel viewModel;
    viewModel.setZerezozuStore(&large.store);
    viewModel.setPreferenceStore(&preferences);

    const QString typed = QStringLiteral("Option number 1");
    double worstKeystroke = 0;
    double worstSortChange = 0;
    for (int round = 0; round < 3; ++round) {
        viewModel.setSearching(true);
        for (qsizetype length = 1; length <= typed.size(); ++length) {
            worstKeystroke =
                std::max(worstKeystroke,
                         millisecondsOf([&] { viewModel.setSearchText(typed.left(length)); }));
        }
        for (qsizetype length = typed.size() - 1; length >= 0; --length) {
            worstKeystroke =
                std::max(worstKeystroke,
                         millisecondsOf([&] { viewModel.setSearchText(typed.left(length)); }));
        }
        viewModel.setSearching(false);
        const int items =
            static_cast<int>(ZerezozuListViewModel::sortMenu(SortType::custom()).size());
        for (int pass = 0; pass < 2; ++pass) {
            for (int item = 0; item < items; ++item) {
                worstSortChange = std::max(worstSortChange,
                                           millisecondsOf([&] { viewModel.selectSortType(item); }));
            }
        }
    }
    Benchmarks::printFigure("list: worst keystroke in the search, 10 000 decisions", worstKeystroke,
                            "ms", "one frame", 16, 1);
    Benchmarks::printFigure("list: worst sort change, 10 000 decisions", worstSortChange, "ms",
                            "three frames", 50, 1);
}

} // namespace

BENCHMARK(ShownListCustomOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(ShownListByName)->Unit(benchmark::kMillisecond);
BENCHMARK(ShownListByChangeDate)->Unit(benchmark::kMillisecond);
BENCHMARK(ShownListTagFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(ShownListSearchCafe)->Unit(benchmark::kMillisecond);
BENCHMARK(ShownListSearchOneLetter)->Unit(benchmark::kMillisecond);
BENCHMARK(ShownListSearchNoMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(ViewModelKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(ViewModelKeystrokeOneLetter)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    // The store's writes go to a scratch installation.
    char pattern[] = "/tmp/wheelwise-list-benchmark-XXXXXX";
    const std::string folder = ::mkdtemp(pattern);
    ::setenv("WHEELWISE_HOME", (folder + "/home").c_str(), 1);
    ::setenv("WHEELWISE_APP_GROUP", (folder + "/group").c_str(), 1);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printFigures();
    return 0;
}
