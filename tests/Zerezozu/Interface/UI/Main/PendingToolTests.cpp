#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Domain/Models/ToolType.h"
#include "Zerezozu/Interface/UI/Main/FallbackZerezozuMainViewModel.h"
#include "Zerezozu/Interface/UI/Main/ToolPresentation.h"
#include "Zerezozu/Interface/UI/Main/ZerezozuMainViewModel.h"
#include "Zerezozu/Interface/UI/Presentation/PresentedScreen.h"
#include "tests/Support/Eventually.h"
#include "tests/Support/PresentationScene.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

TEST(ToolPresentation, TheWheelIsNeverPresentedAndAnOpenCoverKeepsItsIdentity) {
    EXPECT_EQ(presenting(std::nullopt, ToolType::wheel), std::nullopt);
    const std::optional<ToolPresentation> coin = presenting(std::nullopt, ToolType::coin);
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->tool, ToolType::coin);
    EXPECT_FALSE(coin->id.isNull());
    EXPECT_NE(presenting(std::nullopt, ToolType::coin)->id, coin->id);

    const std::optional<ToolPresentation> number = presenting(coin, ToolType::number);
    EXPECT_EQ(number->id, coin->id);
    EXPECT_EQ(number->tool, ToolType::number);
    EXPECT_EQ(presenting(number, ToolType::wheel), number);
}

// Each row: the pending value that arrives, what is presented afterwards, and whether the
// request is to be cleared.
TEST(PendingTool, ValuesArePresentedOrIgnoredAndClearedByTheTable) {
    struct Case {
        const char *name;
        QVariant pending;
        int presentedBefore; // -1: nothing
        int presentedAfter;
        bool cleared;
    };
    const Case cases[] = {
        {"none", QVariant(-1), -1, -1, false},
        {"undefined", QVariant(), -1, -1, false},
        {"coin", QVariant(3), -1, 3, true},
        {"finger", QVariant(1), -1, 1, true},
        {"wheel is cleared, not shown", QVariant(0), -1, -1, true},
        {"number over the coin", QVariant(2), 3, 2, true},
        {"wheel over the coin", QVariant(0), 3, 3, true},
        {"out of range", QVariant(7), -1, -1, false},
    };
    for (const Case &c : cases) {
        ZerezozuMainViewModel viewModel;
        viewModel.setWidth(390);
        viewModel.showList();
        if (c.presentedBefore >= 0) {
            viewModel.present(c.presentedBefore);
        }
        const QString idBefore = viewModel.presentationID();
        EXPECT_EQ(viewModel.pendingToolChanged(c.pending), c.cleared) << c.name;
        EXPECT_EQ(viewModel.presentedToolRawValue(), c.presentedAfter) << c.name;
        if (c.presentedBefore >= 0) {
            EXPECT_EQ(viewModel.presentationID(), idBefore) << c.name;
        }
        // A tool that arrives brings the compact wheel forward, under the cover.
        EXPECT_EQ(viewModel.isWheelShown(), c.cleared) << c.name;
    }
}

class PendingToolScreen : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        Platform::PlatformInfo::setSystemVersion(GetParam() ? Platform::SystemVersion{17, 0, 0}
                                                            : Platform::SystemVersion{16, 4, 0});
    }
    void TearDown() override { Platform::PlatformInfo::setSystemVersion(std::nullopt); }
};

// A quick action for the coin while the list is shown on a phone: the wheel comes forward,
// the coin covers the screen, the request is cleared; a second request switches the same
// cover; the close control closes it and leaves the navigation alone.
TEST_P(PendingToolScreen, APendingToolCoversTheWheelAndIsCleared) {
    PresentationScene scene(PresentationScene::rootView, {390, 844});
    ASSERT_TRUE(scene.window);
    QQuickItem *root = scene.find(QStringLiteral("root"));
    ASSERT_NE(root, nullptr);
    auto *mainView = root->property("mainView").value<QQuickItem *>();
    ASSERT_NE(mainView, nullptr);
    EXPECT_EQ(mainView->objectName(), GetParam() ? QStringLiteral("zerezozuMainView")
                                                 : QStringLiteral("fallbackZerezozuMainView"));
    auto *viewModel = mainView->property("viewModel").value<MainScreenViewModel *>();
    ASSERT_NE(viewModel, nullptr);
    viewModel->showList();
    ASSERT_TRUE(viewModel->isListShown());

    scene.appState->setProperty("pendingTool", 3);
    EXPECT_EQ(scene.appState->property("pendingTool").toInt(), -1);
    EXPECT_TRUE(viewModel->isWheelShown());
    EXPECT_FALSE(viewModel->isListShown());
    ASSERT_EQ(scene.host->presentedScreens().size(), 1);
    PresentedScreen *cover = scene.host->presentedScreens().constFirst();
    EXPECT_EQ(cover->style(), PresentedScreen::Style::FullScreen);
    ASSERT_NE(cover->contentItem(), nullptr);
    EXPECT_EQ(cover->contentItem()->property("tool").toInt(), 3);
    EXPECT_EQ(cover->contentItem()
                  ->findChild<QQuickItem *>(QStringLiteral("toolTitle"))
                  ->property("text")
                  .toString(),
              title(ToolType::coin));

    scene.appState->setProperty("pendingTool", 1);
    EXPECT_EQ(scene.appState->property("pendingTool").toInt(), -1);
    ASSERT_EQ(scene.host->presentedScreens().size(), 1);
    EXPECT_EQ(scene.host->presentedScreens().constFirst(), cover);
    EXPECT_EQ(cover->contentItem()->property("tool").toInt(), 1);

    viewModel->showList();
    QQuickItem *close =
        cover->contentItem()->findChild<QQuickItem *>(QStringLiteral("toolCloseButton"));
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(eventually([&] { return cover->phase() == PresentedScreen::Phase::Shown; }));
    QTest::mouseClick(
        scene.window, Qt::LeftButton, {},
        close->mapToScene(QPointF(close->width() / 2, close->height() / 2)).toPoint());
    EXPECT_FALSE(viewModel->hasPresentedTool());
    ASSERT_TRUE(eventually([&] { return scene.host->presentedScreens().isEmpty(); }));
    // Closing the tool returns to exactly the screen shown before.
    EXPECT_TRUE(viewModel->isListShown());
}

// A value already pending when the screen is built is not a change, so it is not presented.
TEST_P(PendingToolScreen, AValuePendingBeforeTheScreenIsBuiltIsNotPresented) {
    PresentationScene scene(QStringLiteral(R"(
        Loader {
            objectName: "rootLoader"
            anchors.fill: parent
            active: false
            sourceComponent: ZerezozuRootView {
                appState: window.appState
                presentationHost: host
            }
        }
    )"),
                            {390, 844});
    ASSERT_TRUE(scene.window);
    scene.appState->setProperty("pendingTool", 2);
    scene.find(QStringLiteral("rootLoader"))->setProperty("active", true);
    scene.waitUntilStill(); // a presentation would be under way by now
    EXPECT_TRUE(scene.host->presentedScreens().isEmpty());
    EXPECT_EQ(scene.appState->property("pendingTool").toInt(), 2);
}

INSTANTIATE_TEST_SUITE_P(BothMainScreens, PendingToolScreen, ::testing::Bool(),
                         [](const auto &testInfo) {
                             return testInfo.param ? "Split" : "Fallback";
                         });
