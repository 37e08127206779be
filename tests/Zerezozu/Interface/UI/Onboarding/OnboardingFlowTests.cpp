#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Widgets/RecordingWidgetCenter.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Interface/UI/Onboarding/OnboardingPage.h"
#include "Zerezozu/Interface/UI/Onboarding/OnboardingViewModel.h"
#include "tests/Support/TemporaryStorage.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A swipe to a page, or a press of the call-to-action or of skip.
struct Step {
    enum Kind { swipeTo, press, skip } kind;
    int page = 0;
};

class OnboardingFlowTest : public ::testing::Test {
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

TEST_F(OnboardingFlowTest, PagesMoveAndCompleteByTheTable) {
    struct Case {
        const char *name;
        std::vector<Step> steps;
        int page;
        bool completed;
    };
    const Case cases[] = {
        {"skip on the first page", {{Step::skip}}, 0, true},
        {"three presses", {{Step::press}, {Step::press}, {Step::press}}, 3, false},
        {"the fourth press", {{Step::press}, {Step::press}, {Step::press}, {Step::press}}, 3, true},
        {"back from the last page, then press",
         {{Step::press}, {Step::press}, {Step::press}, {Step::swipeTo, 2}, {Step::press}},
         3,
         false},
        {"straight to the last page, then press", {{Step::swipeTo, 3}, {Step::press}}, 3, true},
        {"skip on a later page", {{Step::press}, {Step::skip}}, 1, true},
        {"a swipe past the pages", {{Step::swipeTo, 4}}, 0, false},
    };
    for (const Case &c : cases) {
        const auto store = makeStore();
        store->setStoredPreference(Preference());
        OnboardingViewModel viewModel;
        viewModel.setPreferenceStore(store.get());
        QSignalSpy completed(&viewModel, &OnboardingViewModel::completed);
        for (const Step &step : c.steps) {
            switch (step.kind) {
            case Step::swipeTo:
                viewModel.setCurrentPage(step.page);
                break;
            case Step::press:
                viewModel.next();
                break;
            case Step::skip:
                viewModel.complete();
                break;
            }
        }
        EXPECT_EQ(viewModel.currentPage(), c.page) << c.name;
        EXPECT_EQ(completed.size(), c.completed ? 1 : 0) << c.name;
        // Completion is saved before it is announced, and only then.
        EXPECT_EQ(store->storedPreference().hasCompletedOnboarding(), c.completed) << c.name;
        EXPECT_EQ(makeStore()->preference().hasCompletedOnboarding(), c.completed) << c.name;
    }
}

TEST_F(OnboardingFlowTest, CompletionIsSavedWithoutAnyoneListening) {
    const auto store = makeStore();
    {
        OnboardingViewModel viewModel;
        viewModel.setPreferenceStore(store.get());
        viewModel.complete();
    }
    EXPECT_TRUE(store->preference().hasCompletedOnboarding());
    // The rest of the record is left as it was.
    EXPECT_EQ(store->preference().isSoundEnabled(), Preference().isSoundEnabled());
}

TEST(OnboardingPage, FourPagesInOrderWithTheirTexts) {
    EXPECT_EQ(OnboardingViewModel::pageCount(), 4);
    const OnboardingPage order[] = {OnboardingPage::wheel, OnboardingPage::coin,
                                    OnboardingPage::number, OnboardingPage::touch};
    for (int raw = 0; raw < 4; ++raw) {
        EXPECT_EQ(onboardingPageFromRawValue(raw), order[raw]);
        EXPECT_FALSE(title(order[raw]).isEmpty());
        EXPECT_FALSE(description(order[raw]).isEmpty());
        EXPECT_NE(title(order[raw]), description(order[raw]));
    }
    EXPECT_EQ(onboardingPageFromRawValue(4), std::nullopt);
    EXPECT_EQ(onboardingPageFromRawValue(-1), std::nullopt);
}
