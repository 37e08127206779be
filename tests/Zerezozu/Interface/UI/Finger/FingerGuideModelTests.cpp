#include "FingerTestSupport.h"
#include "Zerezozu/Interface/UI/Finger/FingerGuideModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace FingerTestSupport;

namespace {

class FingerGuideTest : public ::testing::Test {
protected:
    FingerGuideTest() { ZerezozuCore::setMainScheduler(&scheduler); }
    ~FingerGuideTest() override { ZerezozuCore::setMainScheduler(nullptr); }

    ZerezozuCore::VirtualScheduler scheduler;
};

} // namespace

// Waiting at each step: the dots 0.4 s after opening, the red orbit 0.4 s later; then the hands
// and, 0.4 s after them, a dot under each; then the left hand goes and the right dot orbits.
// The button reads "Next", "Next", "OK", and the third press closes the guide.
TEST_F(FingerGuideTest, TheStepsShowTheirDotsAndHandsAfterTheirDelays) {
    FingerGuideModel guide;
    QSignalSpy dismissed(&guide, &FingerGuideModel::dismissRequested);
    guide.appeared();
    EXPECT_FALSE(guide.showsStepZeroDots());
    scheduler.advance(400ms);
    EXPECT_TRUE(guide.showsStepZeroDots());
    EXPECT_FALSE(guide.dotSelected());
    scheduler.advance(400ms);
    EXPECT_TRUE(guide.dotSelected());
    EXPECT_EQ(guide.caption(), qtTrId("touch_guide_welcome"));
    EXPECT_EQ(guide.buttonTitle(), qtTrId("common_next"));

    guide.advance();
    EXPECT_EQ(guide.step(), 1);
    EXPECT_FALSE(guide.showsStepZeroDots());
    EXPECT_FALSE(guide.dotSelected());
    EXPECT_TRUE(guide.showsLeftHandImage());
    EXPECT_TRUE(guide.showsRightHandImage());
    EXPECT_FALSE(guide.showsLeftHandDot());
    scheduler.advance(400ms);
    EXPECT_TRUE(guide.showsLeftHandDot());
    EXPECT_TRUE(guide.showsRightHandDot());

    guide.advance();
    EXPECT_EQ(guide.step(), 2);
    EXPECT_FALSE(guide.showsLeftHandImage());
    EXPECT_FALSE(guide.showsLeftHandDot());
    // The right hand stays: its dot is there at once, now with its orbit.
    EXPECT_TRUE(guide.showsRightHandDot());
    EXPECT_EQ(guide.caption(), qtTrId("touch_guide_step_2"));
    EXPECT_EQ(guide.buttonTitle(), qtTrId("common_ok"));
    EXPECT_EQ(dismissed.size(), 0);
    guide.advance();
    EXPECT_EQ(dismissed.size(), 1);
    EXPECT_EQ(guide.step(), 2);
}

// A quick first press skips the step-0 dots; leaving step 1 within 0.4 s lets the left hand's
// late flag land, but its dot needs step 1 and stays away.
TEST_F(FingerGuideTest, QuickPressesSkipWhatHasNotComeYet) {
    FingerGuideModel guide;
    guide.appeared();
    scheduler.advance(200ms);
    guide.advance();
    scheduler.advance(200ms);
    EXPECT_TRUE(guide.viewDidAppear());
    EXPECT_FALSE(guide.showsStepZeroDots());
    guide.advance();
    scheduler.advance(1s);
    EXPECT_TRUE(guide.showLeftHand());
    EXPECT_FALSE(guide.showsLeftHandDot());
    EXPECT_TRUE(guide.showsRightHandDot());
}

TEST_F(FingerGuideTest, TheTabletGetsThePadPictureEveryOtherDeviceThePhone) {
    {
        const ScopedDevice phone(Platform::DeviceIdiom::phone);
        EXPECT_EQ(FingerGuideModel::deviceImage(), QStringLiteral("touch_guide_phone"));
    }
    const ScopedDevice pad(Platform::DeviceIdiom::pad);
    EXPECT_EQ(FingerGuideModel::deviceImage(), QStringLiteral("touch_guide_pad"));
}
