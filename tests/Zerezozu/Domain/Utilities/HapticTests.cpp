/*
 * Checks that each haptic call reaches the back-end as the matching feedback and that a
 * replaceable provider can silence it. The provider is static and shared by the whole process, so
 * the fixture puts one that answers true back after each test. Both tests run the same list of
 * calls, once with haptics allowed and once with them refused.
 */
#include "Platform/Haptics/RecordingHapticBackend.h"
#include "Zerezozu/Domain/Utilities/Haptic.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace Platform::Haptics;

// Binds the provider for one test and puts the default back afterwards.
class HapticTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too. The gating test binds a lambda that refers to its own
    // locals, which must not stay bound once they are gone.
    ~HapticTest() override {
        Haptic::isEnabledProvider = [] { return true; };
    }

    RecordingHapticBackend backend;
};

struct Operation {
    const char *name;
    std::function<void()> run;
    HapticFeedback expected;
};

const std::vector<Operation> &operations() {
    static const std::vector<Operation> list{
        {"selection", [] { Haptic::selection(); }, SelectionFeedback{}},
        {"success", [] { Haptic::notification(NotificationFeedbackType::success); },
         NotificationFeedback{NotificationFeedbackType::success}},
        {"warning", [] { Haptic::notification(NotificationFeedbackType::warning); },
         NotificationFeedback{NotificationFeedbackType::warning}},
        {"error", [] { Haptic::notification(NotificationFeedbackType::error); },
         NotificationFeedback{NotificationFeedbackType::error}},
        {"medium impact", [] { Haptic::impact(ImpactFeedbackStyle::medium); },
         ImpactFeedback{ImpactFeedbackStyle::medium}},
        {"heavy impact", [] { Haptic::impact(ImpactFeedbackStyle::heavy); },
         ImpactFeedback{ImpactFeedbackStyle::heavy}},
    };
    return list;
}

} // namespace

TEST_F(HapticTest, HapticsPlayBeforeTheProviderIsBound) {
    ASSERT_TRUE(Haptic::isEnabledProvider());
    for (const Operation &operation : operations()) {
        // Clearing before each call lets the comparison with a one-element list also rule out a
        // second feedback from the same call.
        backend.clear();
        operation.run();
        EXPECT_EQ(backend.played(), std::vector<HapticFeedback>{operation.expected})
            << operation.name;
    }
}

TEST_F(HapticTest, TheProviderGatesEveryHapticEachTimeOneIsPlayed) {
    bool enabled = false;
    int asked = 0;
    Haptic::isEnabledProvider = [&] {
        ++asked;
        return enabled;
    };
    for (const Operation &operation : operations()) {
        operation.run();
    }
    EXPECT_TRUE(backend.played().empty());
    // Asked once for each call even though every answer was no, so six operations ask six times.
    EXPECT_EQ(asked, static_cast<int>(operations().size()));

    // The provider stays bound and only its answer changes. The next haptic plays, so an earlier
    // answer is not remembered.
    enabled = true;
    Haptic::selection();
    EXPECT_EQ(backend.played(), std::vector<HapticFeedback>{SelectionFeedback{}});
}
