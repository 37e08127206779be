#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Platform/Widgets/RecordingWidgetCenter.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Interface/UI/Onboarding/OnboardingViewModel.h"
#include "tests/Support/Eventually.h"
#include "tests/Support/PresentationScene.h"
#include "tests/Support/TemporaryStorage.h"

#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;

namespace {

const QString onboardingScreen = QStringLiteral(R"(
    OnboardingView {
        objectName: "onboarding"
        anchors.fill: parent
        preferenceStore: null
    }
)");

void click(QQuickWindow *window, QQuickItem *item) {
    QTest::mouseClick(window, Qt::LeftButton, {},
                      item->mapToScene({item->width() / 2, item->height() / 2}).toPoint());
}

} // namespace

class OnboardingScreen : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        Platform::PlatformInfo::setDeviceIdiom(GetParam() ? Platform::DeviceIdiom::pad
                                                          : Platform::DeviceIdiom::phone);
    }
    void TearDown() override { Platform::PlatformInfo::setDeviceIdiom(std::nullopt); }

    QSize size() const { return GetParam() ? QSize(1024, 1366) : QSize(390, 844); }
    QString sizeName() const {
        return GetParam() ? QStringLiteral("tablet") : QStringLiteral("phone");
    }

    TemporaryStorage storage;
    PreferenceStore store{PreferenceStore::Environment{
        .widgetCenter = std::make_shared<Platform::Widgets::RecordingWidgetCenter>()}};
};

// Four presses walk the pages (each demo active only on its page) and the fourth completes;
// each page is captured once its demo has played.
TEST_P(OnboardingScreen, TheCallToActionWalksThePagesAndTheFourthCompletes) {
    PresentationScene scene(onboardingScreen, size());
    ASSERT_TRUE(scene.window);
    QQuickItem *onboarding = scene.find(QStringLiteral("onboarding"));
    ASSERT_NE(onboarding, nullptr);
    onboarding->setProperty("preferenceStore", QVariant::fromValue(&store));
    auto *viewModel = onboarding->property("viewModel").value<OnboardingViewModel *>();
    ASSERT_NE(viewModel, nullptr);
    QSignalSpy completed(onboarding, SIGNAL(completed()));
    QQuickItem *pager = scene.find(QStringLiteral("onboardingPager"));
    QQuickItem *callToAction = scene.find(QStringLiteral("onboardingCallToAction"));
    ASSERT_NE(pager, nullptr);
    ASSERT_NE(callToAction, nullptr);
    // Never wider than 600, centred.
    EXPECT_LE(pager->width(), 600);
    EXPECT_NEAR(pager->x() + pager->width() / 2, size().width() / 2.0, 1);
    EXPECT_LE(callToAction->width(), 600);

    for (int page = 0; page < 4; ++page) {
        ASSERT_TRUE(eventually([&] { return pager->property("currentIndex").toInt() == page; }));
        for (int other = 0; other < 4; ++other) {
            QQuickItem *pageView = scene.find(QStringLiteral("onboardingPage_%1").arg(other));
            ASSERT_NE(pageView, nullptr);
            EXPECT_EQ(pageView->property("isCurrentPage").toBool(), other == page);
            // Every page has its demo in place.
            EXPECT_NE(pageView->property("demo").value<QQuickItem *>(), nullptr) << other;
        }
        scene.scheduler.advance(3s);
        scene.capture(QStringLiteral("onboarding-%1-%2").arg(page).arg(sizeName()));
        EXPECT_EQ(completed.size(), 0);
        click(scene.window, callToAction);
    }
    EXPECT_EQ(completed.size(), 1);
    EXPECT_TRUE(store.preference().hasCompletedOnboarding());
}

TEST_P(OnboardingScreen, SkipCompletesAtOnceAndTheDescriptionTakesTwoLines) {
    PresentationScene scene(onboardingScreen, size());
    ASSERT_TRUE(scene.window);
    QQuickItem *onboarding = scene.find(QStringLiteral("onboarding"));
    onboarding->setProperty("preferenceStore", QVariant::fromValue(&store));
    QSignalSpy completed(onboarding, SIGNAL(completed()));

    QQuickItem *page = scene.find(QStringLiteral("onboardingPage_0"));
    auto *description = page->findChild<QQuickItem *>(QStringLiteral("onboardingDescription"));
    ASSERT_NE(description, nullptr);
    QQuickItem *otherDescription =
        scene.find(QStringLiteral("onboardingPage_2"))
            ->findChild<QQuickItem *>(QStringLiteral("onboardingDescription"));
    EXPECT_EQ(description->height(), otherDescription->height());
    EXPECT_GT(description->height(),
              1.5 * description->property("font").value<QFont>().pixelSize());

    click(scene.window, scene.find(QStringLiteral("onboardingSkipButton")));
    EXPECT_EQ(completed.size(), 1);
    EXPECT_TRUE(store.preference().hasCompletedOnboarding());
    EXPECT_EQ(scene.find(QStringLiteral("onboardingPager"))->property("currentIndex").toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, OnboardingScreen, ::testing::Bool(),
                         [](const auto &testInfo) { return testInfo.param ? "Tablet" : "Phone"; });
