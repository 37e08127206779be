/*
 * Checks that a recording back end takes over hapticBackend() when constructed and gives the place
 * back to the previous holder when destroyed.
 */
#include "Platform/Haptics/HapticBackend.h"
#include "Platform/Haptics/RecordingHapticBackend.h"

#include <gtest/gtest.h>

using namespace Platform::Haptics;

TEST(HapticBackend, ARecordingBackEndStandsInWhileItLivesAndNestsWithOthers) {
    HapticBackend &fallback = hapticBackend();
    {
        RecordingHapticBackend outer;
        EXPECT_EQ(&hapticBackend(), &outer);
        {
            RecordingHapticBackend inner;
            // Played through the global accessor, not through inner, so the record proves the
            // routing; outer staying empty shows that nothing is passed on.
            hapticBackend().play(ImpactFeedback{ImpactFeedbackStyle::rigid});
            EXPECT_EQ(inner.played(),
                      std::vector<HapticFeedback>{ImpactFeedback{ImpactFeedbackStyle::rigid}});
        }
        EXPECT_EQ(&hapticBackend(), &outer);
        EXPECT_TRUE(outer.played().empty());
    }
    EXPECT_EQ(&hapticBackend(), &fallback);
    // Without hardware the default back end plays nothing and does not fail.
    hapticBackend().play(SelectionFeedback{});
    hapticBackend().play(NotificationFeedback{NotificationFeedbackType::warning});
}
