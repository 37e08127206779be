#include "LogCapture.h"
#include "Zerezozu/Interface/UI/Presentation/View+HostingBridge.h"
#include "tests/Support/PresentationScene.h"

#include <QQmlComponent>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// A hosted root named after its file, as the screens that are opened from links are.
std::unique_ptr<QQmlComponent> backupDetailView(QQmlEngine &engine) {
    auto component = std::make_unique<QQmlComponent>(&engine);
    component->setData(R"(
        import QtQuick
        import Zerezozu

        Rectangle {
            property HostingBridge hostingBridge
            color: "#FFFFFF"
        }
    )",
                       QUrl(QStringLiteral("qrc:/tests/Settings/BackupDetailView.qml")));
    EXPECT_TRUE(component->isReady()) << component->errorString().toStdString();
    return component;
}

Lines lifecycleLines(const LogCapture &log) {
    return log.linesContaining("[View+HostingBridge] ");
}

} // namespace

TEST(HostingBridge, NamesAViewAfterTheFileOfItsRootType) {
    struct Case {
        const char *url;
        const char *name;
    };
    const Case cases[] = {
        {"qrc:/qt-project.org/imports/Zerezozu/UI/Settings/BackupDetailView.qml",
         "BackupDetailView"},
        {"file:///tmp/Preview/ZerezozuPreview.qml", "ZerezozuPreview"},
        {"qrc:/qt-project.org/imports/Zerezozu/UI/Plain", "Plain"},
        {"", ""},
    };
    for (const Case &entry : cases) {
        EXPECT_EQ(HostingBridge::viewName(QUrl(QString::fromLatin1(entry.url))).toStdString(),
                  entry.name)
            << entry.url;
    }
}

TEST(HostingBridge, AHostedScreenLogsItsSixLifecycleStepsInOrder) {
    LogCapture log;
    PresentationScene scene;
    const auto component = backupDetailView(scene.engine);
    std::unique_ptr<HostingController> controller =
        HostingBridge::makeNavigationController(component.get());
    QPointer<HostingController> screen = controller.get();
    ASSERT_EQ(screen->viewName(), QStringLiteral("BackupDetailView"));
    HostingBridge *const bridge = screen->hostingBridge();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->viewController(), screen.data());
    EXPECT_EQ(screen->dismissalDelegate(), bridge) << "the bridge rules the sheet's dismissal";

    EXPECT_EQ(screen->backButtonTitle(), QStringLiteral(""));
    EXPECT_FALSE(screen->backButtonTitle().isNull()) << "pushed screens show a bare chevron";

    ASSERT_TRUE(scene.host->present(std::move(controller), scene.host->rootScreen(), false));
    // The root lies at the bottom of a navigation stack of its own.
    QQuickItem *const stack = screen->contentItem();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->objectName(), QStringLiteral("hostedNavigationStack"));
    EXPECT_EQ(stack->property("depth").toInt(), 1);
    EXPECT_EQ(stack->property("backButtonTitle").toString(), QStringLiteral(""));
    auto *const root = stack->property("currentItem").value<QQuickItem *>();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->property("color").value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(root->property("hostingBridge").value<HostingBridge *>(), bridge)
        << "the root finds its bridge";

    EXPECT_TRUE(bridge->dismiss()) << "the screen closes itself through the bridge";
    // The dismissal is animated: the screen is released once it has left.
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.isNull(); }, 3000));
    EXPECT_EQ(lifecycleLines(log),
              (Lines{
                  "[info] [View+HostingBridge] BackupDetailView - viewDidLoad",
                  "[info] [View+HostingBridge] BackupDetailView - viewWillAppear",
                  "[info] [View+HostingBridge] BackupDetailView - viewDidAppear",
                  "[info] [View+HostingBridge] BackupDetailView - viewWillDisappear",
                  "[info] [View+HostingBridge] BackupDetailView - viewDidDisappear",
                  "[info] [View+HostingBridge] BackupDetailView - deinit",
              }));
}

TEST(HostingBridge, AVetoKeepsTheSheetAndTellsOfEachRefusedAttemptOnce) {
    PresentationScene scene;
    const auto component = backupDetailView(scene.engine);
    std::unique_ptr<HostingController> controller =
        HostingBridge::makeNavigationController(component.get());
    QPointer<HostingController> screen = controller.get();
    HostingBridge *const bridge = screen->hostingBridge();
    int asked = 0;
    int refused = 0;
    bridge->setShouldDismiss([&] {
        ++asked;
        return false;
    });
    bridge->setOnAttemptToDismiss([&] { ++refused; });
    ASSERT_TRUE(scene.host->present(std::move(controller), scene.host->rootScreen(), false));
    scene.waitForFrame();

    // A press beside the sheet.
    scene.tap(QPoint(scene.window->width() / 2, 10));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(refused, 1);

    // Escape.
    QTest::keyClick(scene.window, Qt::Key_Escape);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(refused, 2);

    // A swipe down on the grabber.
    const int grabberY = 54 + 10;
    const int x = scene.window->width() / 2;
    QTest::mousePress(scene.window, Qt::LeftButton, {}, QPoint(x, grabberY));
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(scene.window, QPoint(x, grabberY + step * 40), 16);
    }
    QTest::mouseRelease(scene.window, Qt::LeftButton, {}, QPoint(x, grabberY + 400), 16);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(refused, 3);

    ASSERT_FALSE(screen.isNull());
    EXPECT_EQ(screen->phase(), PresentedScreen::Phase::Shown) << "the sheet stays";

    // Allowed again, the next attempt dismisses it.
    bridge->setShouldDismiss(nullptr);
    QTest::keyClick(scene.window, Qt::Key_Escape);
    EXPECT_EQ(refused, 3);
    EXPECT_TRUE(screen.isNull() || screen->isBeingDismissed());
}

TEST(HostingBridge, WithoutAVetoEveryAttemptIsAllowedAndAnEmptyControllerKeepsTheDelegate) {
    HostingBridge bridge;
    EXPECT_TRUE(bridge.presentationShouldDismiss(nullptr));
    bridge.presentationDidAttemptToDismiss(nullptr); // nothing to call: nothing happens
    EXPECT_FALSE(bridge.dismiss()) << "not hosted: the view closes in its own way";

    PresentedScreen screen(QStringLiteral("Sheet"), std::make_unique<QQuickItem>());
    bridge.setViewController(&screen);
    EXPECT_EQ(screen.dismissalDelegate(), &bridge);
    bridge.setViewController(nullptr);
    EXPECT_EQ(bridge.viewController(), nullptr);
    EXPECT_EQ(screen.dismissalDelegate(), &bridge) << "the earlier screen keeps the bridge";
}

TEST(HostingBridge, AScriptCanVetoToo) {
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Zerezozu

        QtObject {
            property bool edited: true
            property int refused: 0
            property HostingBridge bridge: HostingBridge {
                shouldDismiss: function () { return !edited }
                onAttemptedToDismiss: refused++
            }
        }
    )",
                      QUrl(QStringLiteral("qrc:/tests/ScriptVeto.qml")));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    auto *bridge = root->property("bridge").value<HostingBridge *>();
    ASSERT_NE(bridge, nullptr);
    EXPECT_FALSE(bridge->presentationShouldDismiss(nullptr));
    bridge->presentationDidAttemptToDismiss(nullptr);
    EXPECT_EQ(root->property("refused").toInt(), 1);
    root->setProperty("edited", false);
    EXPECT_TRUE(bridge->presentationShouldDismiss(nullptr));
}
