#include "Zerezozu/Interface/App/AppPhase.h"
#include "Zerezozu/Interface/App/CommandLine.h"
#include "Zerezozu/Interface/App/WindowCapture.h"
#include "tests/Support/ItemSearch.h"
#include "tests/Zerezozu/Interface/App/ShellTestSupport.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What the program has when its window loads: the container and the app over fakes, a main
// scheduler, and a finished launch of a user who has seen the introduction.
struct LaunchedApp {
    LaunchedApp() {
        shell.make();
        shell.setOnboardingCompleted(true);
        shell.zerezozuApp->runLaunchTask();
        shell.settle();
        shell.storefront->answer(std::string("USA"));
        shell.settle();
    }

    ShellTestSupport::Shell shell;
};

QQuickWindow *loadMainWindow(QQmlApplicationEngine &engine) {
    engine.load(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Zerezozu/Main.qml")));
    if (engine.rootObjects().isEmpty()) {
        return nullptr;
    }
    return qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
}

} // namespace

TEST(MainWindow, LoadsAsAPhoneSizedWindow) {
    LaunchedApp app;
    ASSERT_EQ(app.shell.phase(), AppPhase::main);
    QQmlApplicationEngine engine;
    QQuickWindow *window = loadMainWindow(engine);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(390, 844));
    EXPECT_EQ(window->title(), QStringLiteral("Wheelwise"));
}

TEST(MainWindow, CaptureWritesTheRenderedFrame) {
    LaunchedApp app;
    QQmlApplicationEngine engine;
    QQuickWindow *window = loadMainWindow(engine);
    ASSERT_NE(window, nullptr);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("frame.png"));
    WindowCapture capture(window, path);
    QSignalSpy finished(&capture, &WindowCapture::finished);
    capture.captureNextFrame();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(finished.at(0).at(0).toBool()) << finished.at(0).at(1).toString().toStdString();

    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), window->size() * window->devicePixelRatio());
    // What the window shows (the main screen's background), not an empty (transparent or
    // black) buffer.
    EXPECT_EQ(image.pixelColor(5, 5).alpha(), 255);
    EXPECT_NE(image.pixelColor(5, 5), QColor(Qt::black));
}

// `--screenshot` of a start that shows the splash first: the capture waits for the launch to
// leave the splash and for the cross-fade to the main screen to end, however long either takes,
// and captures the main screen as it is then.
TEST(MainWindow, CaptureWhenSettledWaitsForTheEndOfTheLaunchTransition) {
    ShellTestSupport::Shell shell;
    shell.make();
    shell.setOnboardingCompleted(true);
    QQmlApplicationEngine engine;
    QQuickWindow *window = loadMainWindow(engine);
    ASSERT_NE(window, nullptr);
    const auto screen = [window](const char *name) {
        return findInScene(window, QString::fromLatin1(name));
    };
    ASSERT_NE(screen("splashScreen"), nullptr);
    ASSERT_TRUE(screen("splashScreen")->isVisible());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("frame.png"));
    WindowCapture capture(window, path);
    struct Seen {
        qreal mainOpacity = -1;
        bool splashVisible = true;
    } seen;
    QObject::connect(&capture, &WindowCapture::finished, &capture, [&] {
        seen.mainOpacity = screen("mainScreen")->opacity();
        seen.splashVisible = screen("splashScreen")->isVisible();
    });
    QSignalSpy finished(&capture, &WindowCapture::finished);
    capture.captureWhenSettled();
    // The splash stays while the launch waits for the storefront: nothing is captured.
    EXPECT_FALSE(finished.wait(400));

    shell.zerezozuApp->runLaunchTask();
    shell.settle();
    shell.storefront->answer(std::string("USA"));
    shell.settle();
    ASSERT_EQ(shell.phase(), AppPhase::main);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(finished.at(0).at(0).toBool()) << finished.at(0).at(1).toString().toStdString();
    EXPECT_EQ(seen.mainOpacity, 1.0) << "the cross-fade had ended";
    EXPECT_FALSE(seen.splashVisible);
    EXPECT_TRUE(window->property(WindowCapture::launchTransitionEndedProperty).toBool());
    EXPECT_FALSE(QImage(path).isNull());
}

TEST(CommandLine, ParsesTheScreenshotAndSizeOptions) {
    struct Case {
        QStringList arguments;
        bool ok;
        QString screenshot;
        QSize size;
    };
    const Case cases[] = {
        {{"wheelwise"}, true, {}, {390, 844}},
        {{"wheelwise", "--screenshot", "out.png"}, true, "out.png", {390, 844}},
        {{"wheelwise", "--tablet", "--screenshot=a.png"}, true, "a.png", {1024, 1366}},
        {{"wheelwise", "--screenshot"}, false, {}, {}},
        {{"wheelwise", "--unknown"}, false, {}, {}},
        {{"wheelwise", "stray"}, false, {}, {}},
    };
    for (const Case &c : cases) {
        CommandLine line;
        QString error;
        const bool ok = CommandLine::parse(c.arguments, line, error);
        EXPECT_EQ(ok, c.ok) << c.arguments.join(' ').toStdString();
        if (ok) {
            EXPECT_EQ(line.screenshotPath, c.screenshot);
            EXPECT_EQ(line.windowSize(), c.size);
        } else {
            EXPECT_FALSE(error.isEmpty());
        }
    }
}
