/*
 * Checks the two weight parameters of ZerezozuTip and the hide-weights tip that depends on them.
 * The parameters are static, and the tips are created afresh for nearly every call, so what
 * carries over from one call to the next is kept outside the tip objects. Tests that ask for
 * eligibility or status first create a RecordingDatastore and configure it, then set parameters
 * and query the tip.
 */
#include "Platform/Tips/RecordingDatastore.h"
#include "Zerezozu/Domain/Models/ZerezozuHideWeightsTip.h"
#include "Zerezozu/Domain/Models/ZerezozuTip.h"

#include <gtest/gtest.h>

using Platform::Tips::InvalidationReason;
using Platform::Tips::RecordingDatastore;
using Platform::Tips::TipStatus;

TEST(ZerezozuTipTest, DeclaresTheTwoParameters) {
    EXPECT_EQ(ZerezozuTip().id(), "tip.zerezozu");
    EXPECT_TRUE(ZerezozuTip().title().isEmpty());
    EXPECT_TRUE(ZerezozuTip().rules().empty());
    EXPECT_EQ(ZerezozuTip::isWeightApplied.id(), "ZerezozuTip+isWeightApplied");
    EXPECT_EQ(ZerezozuTip::isHideWeightsEnabled.id(), "ZerezozuTip+isHideWeightsEnabled");

    // Nothing has been set while this store is in scope, so both parameters read as false.
    RecordingDatastore store;
    EXPECT_FALSE(ZerezozuTip::isWeightApplied.value());
    EXPECT_FALSE(ZerezozuTip::isHideWeightsEnabled.value());
}

TEST(ZerezozuTipTest, HideWeightsTipSaysWhatItIs) {
    const ZerezozuHideWeightsTip tip;
    EXPECT_EQ(tip.id(), "tip.wheel.hide_weights");
    EXPECT_EQ(tip.title(), qtTrId("wheel_options_hide_weights"));
    EXPECT_EQ(tip.message(), qtTrId("wheel_options_hide_weights_tip"));
    EXPECT_EQ(tip.image(), std::nullopt);
    EXPECT_EQ(tip.options().maxDisplayCount, 3);
}

TEST(ZerezozuTipTest, HideWeightsTipIsEligibleWhileWeightsApplyAndShow) {
    struct Case {
        std::optional<bool> weightApplied;
        std::optional<bool> hideWeightsEnabled;
        bool eligible;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, false}, // both at their defaults
        {true, false, true},
        {true, true, false},
        {false, false, false},
        {false, true, false},
    };
    // The tip is eligible in just one combination: weights applied and not hidden. An empty
    // optional leaves its parameter untouched, which tests the default instead of a stored false.
    for (const Case &c : cases) {
        RecordingDatastore store;
        store.configure({});
        if (c.weightApplied) {
            ZerezozuTip::isWeightApplied.setValue(*c.weightApplied);
        }
        if (c.hideWeightsEnabled) {
            ZerezozuTip::isHideWeightsEnabled.setValue(*c.hideWeightsEnabled);
        }
        EXPECT_EQ(ZerezozuHideWeightsTip().shouldDisplay(), c.eligible)
            << c.weightApplied.value_or(false) << " " << c.hideWeightsEnabled.value_or(false);
    }
}

TEST(ZerezozuTipTest, HideWeightsTipStopsAfterThreeDisplays) {
    RecordingDatastore store;
    store.configure({});
    ZerezozuTip::isWeightApplied.setValue(true);
    // Each round uses new tip objects, so the number of displays has to be remembered elsewhere.
    // The third display is still allowed, as the limit is 3.
    for (int display = 0; display < 3; ++display) {
        ASSERT_TRUE(ZerezozuHideWeightsTip().shouldDisplay());
        ZerezozuHideWeightsTip().recordDisplay();
    }
    // Makes the tip's condition false and then true again: meeting it anew must not revive a tip
    // that has used up its displays.
    ZerezozuTip::isHideWeightsEnabled.setValue(true);
    ZerezozuTip::isHideWeightsEnabled.setValue(false);
    EXPECT_EQ(ZerezozuHideWeightsTip().status(), TipStatus::invalidated);
    EXPECT_EQ(ZerezozuHideWeightsTip().invalidationReason(),
              InvalidationReason::displayCountExceeded);
}

TEST(ZerezozuTipTest, ClosedHideWeightsTipStaysClosed) {
    RecordingDatastore store;
    store.configure({});
    ZerezozuTip::isWeightApplied.setValue(true);
    ZerezozuHideWeightsTip().invalidate(InvalidationReason::tipClosed);
    // The weights still apply and are not hidden, so closing the tip is what makes this false, and
    // it holds for a new tip object too.
    EXPECT_FALSE(ZerezozuHideWeightsTip().shouldDisplay());
}
