#include "Platform/Haptics/RecordingHapticBackend.h"
#include "Zerezozu/Domain/Models/TouchData.h"
#include "Zerezozu/Interface/UI/Onboarding/OnboardingFingerViewModel.h"
#include "ZerezozuCore/VirtualScheduler.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class OnboardingFingerTest : public ::testing::Test {
protected:
    OnboardingFingerTest() { ZerezozuCore::setMainScheduler(&scheduler); }
    ~OnboardingFingerTest() override { ZerezozuCore::setMainScheduler(nullptr); }

    ZerezozuCore::VirtualScheduler scheduler;
    Platform::Haptics::RecordingHapticBackend haptics;
};

constexpr int normal = static_cast<int>(TouchDotState::normal);
constexpr int highlighted = static_cast<int>(TouchDotState::highlighted);
constexpr int dimmed = static_cast<int>(TouchDotState::dimmed);

} // namespace

// Nothing before the page is current; then the hands at 0.25 s, the markers at 0.5 s, the roll
// from 1 s for 2 s, always ending on the red marker with the blue one dimmed; once only.
TEST_F(OnboardingFingerTest, TheDemoPlaysOnceAndAlwaysEndsOnTheRedMarker) {
    OnboardingFingerViewModel demo;
    demo.appeared();
    scheduler.advance(3s);
    EXPECT_FALSE(demo.showFingers());
    EXPECT_FALSE(demo.hasAnimated());

    demo.setActive(true);
    EXPECT_TRUE(demo.hasAnimated());
    scheduler.advance(249ms);
    EXPECT_FALSE(demo.showFingers());
    scheduler.advance(1ms);
    EXPECT_TRUE(demo.showFingers());
    EXPECT_FALSE(demo.showFingerDots());
    scheduler.advance(250ms);
    EXPECT_TRUE(demo.showFingerDots());
    EXPECT_EQ(demo.firstMarkerState(), normal);
    EXPECT_EQ(demo.secondMarkerState(), normal);
    scheduler.advance(500ms);
    EXPECT_TRUE(demo.isRolling());
    scheduler.advance(200ms);
    EXPECT_NE(demo.selectedFinger(), std::nullopt);
    scheduler.advance(3s);
    EXPECT_FALSE(demo.isRolling());
    EXPECT_TRUE(demo.rollingEnded());
    EXPECT_EQ(demo.secondMarkerState(), highlighted);
    EXPECT_EQ(demo.firstMarkerState(), dimmed);
    ASSERT_FALSE(haptics.played().empty());
    EXPECT_EQ(haptics.played().back(),
              Platform::Haptics::HapticFeedback{Platform::Haptics::NotificationFeedback{
                  Platform::Haptics::NotificationFeedbackType::success}});

    const std::size_t played = haptics.played().size();
    demo.setActive(false);
    demo.setActive(true);
    scheduler.advance(5s);
    EXPECT_EQ(haptics.played().size(), played);
}

// Swiping away during a pause runs the rest at once: hands, markers and the roll together.
// Leaving the screen stops the roll where it is.
TEST_F(OnboardingFingerTest, APageChangeCutsThePausesShortAndLeavingFreezesTheRoll) {
    OnboardingFingerViewModel demo;
    demo.setActive(true);
    scheduler.advance(100ms);
    demo.setActive(false);
    EXPECT_TRUE(demo.showFingers());
    EXPECT_TRUE(demo.showFingerDots());
    EXPECT_TRUE(demo.isRolling());
    scheduler.advance(300ms);
    demo.stopTimer();
    const auto frozen = demo.selectedFinger();
    scheduler.advance(5s);
    EXPECT_EQ(demo.selectedFinger(), frozen);
    EXPECT_FALSE(demo.rollingEnded());
}
