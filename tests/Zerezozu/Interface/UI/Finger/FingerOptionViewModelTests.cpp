#include "FingerTestSupport.h"
#include "Platform/Widgets/RecordingWidgetCenter.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Interface/Resources/Strings.h"
#include "Zerezozu/Interface/UI/Finger/FingerOptionViewModel.h"
#include "tests/Support/TemporaryStorage.h"

#include <gtest/gtest.h>
#include <memory>

using namespace FingerTestSupport;

namespace {

class FingerOptionsTest : public ::testing::Test {
protected:
    std::unique_ptr<PreferenceStore> makeStore() {
        return std::make_unique<PreferenceStore>(
            PreferenceStore::Environment{.widgetCenter = widgets});
    }

    TemporaryStorage storage;
    std::shared_ptr<Platform::Widgets::RecordingWidgetCenter> widgets =
        std::make_shared<Platform::Widgets::RecordingWidgetCenter>();
};

} // namespace

// Each row writes its one field into the record read from storage at that moment, so a field
// changed elsewhere in between stays; everything written is there after a restart.
TEST_F(FingerOptionsTest, EachChangeWritesItsFieldAloneAndIsKeptAfterARestart) {
    {
        const auto store = makeStore();
        FingerOptionViewModel options;
        options.setPreferenceStore(store.get());
        EXPECT_EQ(options.touchWinners(), 1);
        EXPECT_FALSE(options.isTapMode());
        EXPECT_EQ(options.animationDurationText(), QStringLiteral("4s"));

        options.setTouchWinners(3);
        // Another screen changes a field of its own in between.
        Preference elsewhere = store->storedPreference();
        elsewhere.setSortNumbers(true);
        store->setStoredPreference(elsewhere);
        options.setTapMode(true);
        options.setAnimationDuration(0);
        EXPECT_EQ(options.touchWinners(), 3);
        EXPECT_TRUE(options.isTapMode());
        EXPECT_EQ(options.animationDurationText(), QStringLiteral("0s"));

        // Outside the bounds nothing is stored.
        options.setTouchWinners(11);
        options.setTouchWinners(0);
        options.setAnimationDuration(31);
        options.setAnimationDuration(-1);
    }
    const auto restarted = makeStore();
    const Preference stored = restarted->storedPreference();
    EXPECT_EQ(stored.touchWinners(), 3);
    EXPECT_TRUE(stored.isTapMode());
    EXPECT_EQ(stored.touchAnimationDuration(), 0.0);
    EXPECT_TRUE(stored.sortNumbers());

    // The roulette follows the published preference at once.
    FingerRouletteViewModel roulette;
    roulette.setPreferenceStore(restarted.get());
    EXPECT_TRUE(roulette.isTapMode());
    FingerOptionViewModel options;
    options.setPreferenceStore(restarted.get());
    options.setTapMode(false);
    EXPECT_FALSE(roulette.isTapMode());
}

// A stored fraction shows truncated; the first step from it stores whole seconds.
TEST_F(FingerOptionsTest, AFractionalDurationShowsTruncatedAndStepsToWholeSeconds) {
    const auto store = makeStore();
    Preference preference = store->storedPreference();
    preference.setTouchAnimationDuration(4.5);
    store->setStoredPreference(preference);
    FingerOptionViewModel options;
    options.setPreferenceStore(store.get());
    EXPECT_EQ(options.animationDuration(), 4);
    options.setAnimationDuration(options.animationDuration() + 1);
    EXPECT_EQ(store->storedPreference().touchAnimationDuration(), 5.0);
}

// The tap mode footer carries the device's player limit.
TEST_F(FingerOptionsTest, TheTapModeFooterNamesTheDevicesPlayerLimit) {
    {
        const ScopedDevice phone(Platform::DeviceIdiom::phone);
        EXPECT_EQ(FingerOptionViewModel::tapModeFooter(), Strings::touchTipTapMode(5));
    }
    const ScopedDevice pad(Platform::DeviceIdiom::pad);
    EXPECT_EQ(FingerOptionViewModel::tapModeFooter(), Strings::touchTipTapMode(11));
    EXPECT_NE(Strings::touchTipTapMode(11), Strings::touchTipTapMode(5));
}
