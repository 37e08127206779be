#include "Platform/Widgets/RecordingWidgetCenter.h"
#include "Platform/Widgets/SystemWidgetCenter.h"
#include "Platform/Widgets/WidgetCenter.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using Platform::Widgets::RecordingWidgetCenter;
using Platform::Widgets::SystemWidgetCenter;
using Platform::Widgets::WidgetCenter;

TEST(WidgetCenterTest, TheSharedCentreIsOneSystemCentreThatCountsEveryReload) {
    const auto center = WidgetCenter::shared();
    ASSERT_EQ(center, WidgetCenter::shared());
    auto *system = dynamic_cast<SystemWidgetCenter *>(center.get());
    ASSERT_NE(system, nullptr);

    const std::size_t before = system->reloadCount();
    center->reloadAllTimelines();
    center->reloadAllTimelines();
    EXPECT_EQ(system->reloadCount(), before + 2);
}

TEST(WidgetCenterTest, ReloadsFromSeveralThreadsAreAllCounted) {
    SystemWidgetCenter center;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([&center] {
            for (int reload = 0; reload < 1000; ++reload) {
                center.reloadAllTimelines();
            }
        });
    }
    for (std::thread &thread : threads) {
        thread.join();
    }
    EXPECT_EQ(center.reloadCount(), 4000U);
}

TEST(RecordingWidgetCenterTest, TellsItsObserverAfterCountingEachReload) {
    RecordingWidgetCenter center;
    std::vector<std::size_t> seenCounts;
    center.setObserver([&] { seenCounts.push_back(center.reloadCount()); });

    center.reloadAllTimelines();
    center.reloadAllTimelines();
    EXPECT_EQ(seenCounts, (std::vector<std::size_t>{1, 2}));

    center.reset();
    EXPECT_EQ(center.reloadCount(), 0U);
}
