#include "Packages/SpinWheel/Quick/SpinWheelView.h"
#include "Platform/Defaults/StorageLocations.h"
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Interface/App/AppContainer.h"
#include "Zerezozu/Interface/UI/Main/MainScreenViewModel.h"
#include "tests/Support/PresentationScene.h"
#include "tests/Support/TemporaryStorage.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct Case {
    const char *name;
    Platform::SystemVersion version;
    QSize size;
};

class MainScreenRender : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        Platform::PlatformInfo::setSystemVersion(GetParam().version);
        // The container queues start-up work on the main scheduler.
        ZerezozuCore::setMainScheduler(&scheduler);
        ASSERT_FALSE(Platform::StorageLocations::prepareFolders());
        container =
            std::make_unique<AppContainer>(AppContainer::Environment{.syncAutomatically = false});
        container->setup();
    }
    void TearDown() override {
        ZerezozuCore::setMainScheduler(&scheduler);
        container.reset();
        ZerezozuCore::setMainScheduler(nullptr);
        Platform::PlatformInfo::setSystemVersion(std::nullopt);
    }

    TemporaryStorage storage;
    ZerezozuCore::VirtualScheduler scheduler;
    std::unique_ptr<AppContainer> container;
};

} // namespace

// The screen as the user meets it, then with the list brought in by the name: in a wide
// window the list comes in at the leading edge and the wheel is laid out again, whole, in the
// room beside it; in a narrow one the list takes the window.
TEST_P(MainScreenRender, TheWheelFirstThenTheList) {
    PresentationScene scene(PresentationScene::rootView, GetParam().size);
    ASSERT_TRUE(scene.window);
    auto *mainView = scene.find(QStringLiteral("root"))->property("mainView").value<QQuickItem *>();
    ASSERT_NE(mainView, nullptr);
    auto *viewModel = mainView->property("viewModel").value<MainScreenViewModel *>();
    QQuickItem *wheel = scene.find(QStringLiteral("wheelColumn"));
    QQuickItem *list = scene.find(QStringLiteral("listColumn"));
    ASSERT_NE(wheel, nullptr);
    ASSERT_NE(list, nullptr);
    const bool wide = GetParam().size.width() >= 600;

    EXPECT_TRUE(wheel->isVisible());
    EXPECT_FALSE(list->isVisible());
    EXPECT_NE(scene.find(QStringLiteral("toolsMenuButton")), nullptr);
    scene.capture(QStringLiteral("main-%1-wheel").arg(QLatin1String(GetParam().name)));

    viewModel->showList();
    scene.waitUntilStill();
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(wheel->isVisible(), wide);
    EXPECT_EQ(list->width(), wide ? 360 : GetParam().size.width());
    if (wide) {
        EXPECT_EQ(wheel->x(), list->width());
        EXPECT_EQ(wheel->width(), GetParam().size.width() - list->width());
        // The wheel itself, as drawn, lies wholly beside the list.
        auto *const spinWheel = qobject_cast<SpinWheel::SpinWheelView *>(
            scene.find(QStringLiteral("zerezozuSpinWheel")));
        ASSERT_NE(spinWheel, nullptr);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QRectF drawn = spinWheel->mapRectToScene(spinWheel->wheelRect());
                return drawn.left() >= list->width() && drawn.right() <= GetParam().size.width();
            },
            2000))
            << "the wheel is cut off by the list";
    }
    scene.capture(QStringLiteral("main-%1-list").arg(QLatin1String(GetParam().name)));

    viewModel->showWheel();
    scene.waitUntilStill();
    EXPECT_TRUE(wheel->isVisible());
    EXPECT_FALSE(list->isVisible());
}

INSTANTIATE_TEST_SUITE_P(SizesAndSystems, MainScreenRender,
                         ::testing::Values(Case{"phone", {26, 0, 0}, {390, 844}},
                                           Case{"tablet", {26, 0, 0}, {1024, 1366}},
                                           Case{"phone-16", {16, 4, 0}, {390, 844}},
                                           Case{"tablet-16", {16, 4, 0}, {1024, 1366}}),
                         [](const auto &testInfo) {
                             QString name = QString::fromLatin1(testInfo.param.name);
                             return name.replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
                         });
