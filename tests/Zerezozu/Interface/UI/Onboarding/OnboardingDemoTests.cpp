#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Interface/UI/Onboarding/OnboardingNumberViewModel.h"
#include "Zerezozu/Interface/UI/Onboarding/OnboardingWheelViewModel.h"
#include "ZerezozuCore/VirtualScheduler.h"

#include <QSignalSpy>
#include <chrono>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class OnboardingDemoTest : public ::testing::Test {
protected:
    OnboardingDemoTest() { ZerezozuCore::setMainScheduler(&scheduler); }
    ~OnboardingDemoTest() override { ZerezozuCore::setMainScheduler(nullptr); }

    ZerezozuCore::VirtualScheduler scheduler;
};

} // namespace

// The page becomes current: the wheel comes in at once and spins once 0.5 s later; leaving
// and coming back spins it no more.
TEST_F(OnboardingDemoTest, TheWheelSpinsOnceHalfASecondAfterItsPageShows) {
    OnboardingWheelViewModel demo;
    demo.appeared();
    scheduler.advance(2s);
    EXPECT_FALSE(demo.showWheel());
    EXPECT_FALSE(demo.spinTrigger().isValid());

    demo.setActive(true);
    EXPECT_TRUE(demo.showWheel());
    EXPECT_TRUE(demo.hasAnimated());
    scheduler.advance(499ms);
    EXPECT_FALSE(demo.spinTrigger().isValid());
    scheduler.advance(1ms);
    const QVariant trigger = demo.spinTrigger();
    EXPECT_TRUE(trigger.isValid());

    demo.setActive(false);
    demo.setActive(true);
    scheduler.advance(5s);
    EXPECT_EQ(demo.spinTrigger(), trigger);
    EXPECT_TRUE(demo.showWheel());
}

// Swiping away during the pause cuts it short: the spin starts at once, and only once.
TEST_F(OnboardingDemoTest, LeavingThePageDuringThePauseSpinsAtOnce) {
    OnboardingWheelViewModel demo;
    demo.setActive(true);
    scheduler.advance(200ms);
    demo.setActive(false);
    const QVariant trigger = demo.spinTrigger();
    EXPECT_TRUE(trigger.isValid());
    scheduler.advance(5s);
    EXPECT_EQ(demo.spinTrigger(), trigger);
}

TEST_F(OnboardingDemoTest, TheNumberIsEmptyForHalfASecondThenCountsAndEndsOn42) {
    OnboardingNumberViewModel demo;
    demo.appeared();
    EXPECT_EQ(demo.text(), QString());
    demo.setActive(true);
    scheduler.advance(499ms);
    EXPECT_EQ(demo.text(), QString());
    scheduler.advance(1ms);
    EXPECT_TRUE(demo.isCounting());
    // The count's first number comes with the timer's first tick.
    scheduler.advance(100ms);
    EXPECT_FALSE(demo.text().isEmpty());
    const int first = demo.text().toInt();
    EXPECT_GE(first, 0);
    EXPECT_LE(first, 99);
    scheduler.advance(3s);
    EXPECT_EQ(demo.text(), QStringLiteral("42"));
    EXPECT_FALSE(demo.isCounting());

    // Coming back shows it at rest.
    demo.setActive(false);
    demo.setActive(true);
    scheduler.advance(5s);
    EXPECT_EQ(demo.text(), QStringLiteral("42"));
}

// Leaving the screen during the count freezes the last random number.
TEST_F(OnboardingDemoTest, StoppingTheCountFreezesItBefore42) {
    OnboardingNumberViewModel demo;
    demo.setActive(true);
    scheduler.advance(700ms);
    ASSERT_TRUE(demo.isCounting());
    const QString frozen = demo.text();
    demo.stopTimer();
    scheduler.advance(5s);
    EXPECT_EQ(demo.text(), frozen);
    demo.setActive(false);
    demo.setActive(true);
    scheduler.advance(5s);
    EXPECT_EQ(demo.text(), frozen);
}

TEST_F(OnboardingDemoTest, TheNumberIsTwiceAsLargeOnATablet) {
    Platform::PlatformInfo::setDeviceIdiom(Platform::DeviceIdiom::phone);
    EXPECT_EQ(OnboardingNumberViewModel::fontPixelSize(), 100);
    Platform::PlatformInfo::setDeviceIdiom(Platform::DeviceIdiom::pad);
    EXPECT_EQ(OnboardingNumberViewModel::fontPixelSize(), 200);
    Platform::PlatformInfo::setDeviceIdiom(std::nullopt);
}
