#include "Zerezozu/Domain/Models/ToolType.h"
#include "Zerezozu/Interface/Resources/ImageAssets.h"
#include "Zerezozu/Interface/UI/Main/MainScreenViewModel.h"
#include "Zerezozu/Interface/UI/Main/ToolInfo.h"
#include "Zerezozu/Interface/UI/Presentation/PresentedScreen.h"
#include "tests/Support/Eventually.h"
#include "tests/Support/PresentationScene.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QQuickItem *menuItem(QObject *menu, int index) {
    QQuickItem *item = nullptr;
    QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, index));
    return item;
}

} // namespace

TEST(ToolsMenu, ListsCoinNumberFingerAndReportsTheChoiceOnce) {
    PresentationScene scene(QStringLiteral(R"(
        ToolsMenu {
            objectName: "menuButton"
            anchors { right: parent.right; top: parent.top }
        }
    )"),
                            {390, 844});
    ASSERT_TRUE(scene.window);
    QQuickItem *button = scene.find(QStringLiteral("menuButton"));
    ASSERT_NE(button, nullptr);
    // The menu's own button shows only the tools image; its title is the accessible name.
    EXPECT_EQ(ImageAssets::glyph(QStringLiteral("common_tools")), QStringLiteral("widgets"));

    QObject *menu = button->findChild<QObject *>(QStringLiteral("toolsMenu"));
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(scene.window, Qt::LeftButton, {},
                      button->mapToScene({button->width() / 2, button->height() / 2}).toPoint());
    ASSERT_TRUE(eventually([&] { return menu->property("opened").toBool(); }));
    ASSERT_EQ(menu->property("count").toInt(), 3);
    scene.capture(QStringLiteral("tools-menu"));
    const ToolType expected[] = {ToolType::coin, ToolType::number, ToolType::finger};
    for (int index = 0; index < 3; ++index) {
        QQuickItem *item = menuItem(menu, index);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->property("text").toString(), title(expected[index]));
        EXPECT_EQ(item->objectName(),
                  QStringLiteral("toolsMenuItem_%1").arg(rawValue(expected[index])));
    }

    QSignalSpy selected(button, SIGNAL(selected(int)));
    QQuickItem *number = menuItem(menu, 1);
    QTest::mouseClick(scene.window, Qt::LeftButton, {},
                      number->mapToScene({number->width() / 2, number->height() / 2}).toPoint());
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.at(0).at(0).toInt(), rawValue(ToolType::number));
    ASSERT_TRUE(eventually([&] { return !menu->property("visible").toBool(); }));
}

// Choosing a tool from the menu presents it full screen with its title and close control,
// and leaves the list and wheel as they were.
TEST(ToolsMenu, EachToolOpensFullScreenWithItsTitle) {
    for (const ToolType tool : {ToolType::coin, ToolType::number, ToolType::finger}) {
        PresentationScene scene(QStringLiteral(R"(
            ZerezozuMainView {
                objectName: "main"
                anchors.fill: parent
                presentationHost: host
            }
        )"),
                                {1024, 1366});
        ASSERT_TRUE(scene.window);
        auto *viewModel = scene.find(QStringLiteral("main"))
                              ->property("viewModel")
                              .value<MainScreenViewModel *>();
        ASSERT_NE(viewModel, nullptr);
        viewModel->showList();
        QQuickItem *button = scene.find(QStringLiteral("toolsMenuButton"));
        ASSERT_NE(button, nullptr);
        QMetaObject::invokeMethod(button, "selected", Q_ARG(int, rawValue(tool)));

        ASSERT_EQ(scene.host->presentedScreens().size(), 1);
        PresentedScreen *cover = scene.host->presentedScreens().constFirst();
        EXPECT_EQ(cover->style(), PresentedScreen::Style::FullScreen);
        EXPECT_EQ(cover->contentItem()->property("tool").toInt(), rawValue(tool));
        auto *titleText =
            cover->contentItem()->findChild<QQuickItem *>(QStringLiteral("toolTitle"));
        ASSERT_NE(titleText, nullptr);
        EXPECT_EQ(titleText->property("text").toString(), title(tool));
        EXPECT_NE(cover->contentItem()->findChild<QQuickItem *>(QStringLiteral("toolCloseButton")),
                  nullptr);
        EXPECT_TRUE(viewModel->isListShown());
        scene.capture(QStringLiteral("tool-%1-tablet").arg(rawValue(tool)));
    }
}
