#pragma once

#include "Zerezozu/UI/Presentation/AlertAction.h"
#include "Zerezozu/UI/Presentation/AlertController.h"
#include "Zerezozu/UI/Presentation/PresentationHost.h"
#include "Zerezozu/UI/Presentation/PresentedScreen.h"
#include "tests/Zerezozu/App/ShellTestSupport.h"
#include "tests/Zerezozu/UI/Main/MainScreenSceneSupport.h"
#include "tests/Zerezozu/Eventually.h"
#include "tests/Zerezozu/UI/ZerezozuWheel/WheelScreenScene.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>

namespace AppWindowSupport {

using ::eventually;

// The first item named `name` under `root` that is on screen: visible and of some size. Screens
// that keep a second, hidden variant of a control (an alert and its action-sheet form) have
// both in the tree.
inline QQuickItem *shownInTree(QObject *root, const QString &name) {
    QList<QObject *> pending{root};
    QSet<QObject *> seen;
    while (!pending.isEmpty()) {
        QObject *object = pending.takeFirst();
        if (!object || seen.contains(object)) {
            continue;
        }
        seen.insert(object);
        auto *item = qobject_cast<QQuickItem *>(object);
        if (item && object != root && object->objectName() == name && item->isVisible() &&
            item->width() > 0 && item->height() > 0) {
            return item;
        }
        pending.append(object->children());
        if (item) {
            for (QQuickItem *child : item->childItems()) {
                pending.append(child);
            }
        }
    }
    return nullptr;
}

// The program's window as main() makes it: Main.qml loaded by an application engine, over the
// container that is alive at that moment (the QML singleton every screen reads). Make it after
// the container, let it go before the container.
class AppWindow {
public:
    explicit AppWindow(QSize size = {390, 844})
        : engine(std::make_unique<QQmlApplicationEngine>()) {
        engine->load(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Zerezozu/Main.qml")));
        if (engine->rootObjects().isEmpty()) {
            ADD_FAILURE() << "Main.qml did not load";
            return;
        }
        window = qobject_cast<QQuickWindow *>(engine->rootObjects().constFirst());
        if (!window) {
            ADD_FAILURE() << "the root object of Main.qml is not a window";
            return;
        }
        window->resize(size);
        host = find<PresentationHost>(QStringLiteral("presentationHost"));
        EXPECT_NE(host, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    ~AppWindow() {
        engine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    AppWindow(const AppWindow &) = delete;
    AppWindow &operator=(const AppWindow &) = delete;

    template<class T = QQuickItem>
    T *find(const QString &name) const {
        return findInScene<T>(window, name);
    }

    // The phase screen that is shown: "splashScreen", "onboardingScreen" or "mainScreen"; ""
    // while none is.
    QString shownScreen() const {
        for (const char *name : {"splashScreen", "onboardingScreen", "mainScreen"}) {
            const QQuickItem *screen = find(QString::fromLatin1(name));
            if (screen && screen->property("shown").toBool()) {
                return QString::fromLatin1(name);
            }
        }
        return {};
    }

    // Waits (the cross-fade runs in real time) until the phase screen of this name is shown,
    // fully faded in, and the others are gone.
    bool waitUntilShown(const QString &name) const {
        return QTest::qWaitFor(
            [this, &name] {
                if (shownScreen() != name) {
                    return false;
                }
                for (const char *other : {"splashScreen", "onboardingScreen", "mainScreen"}) {
                    const QQuickItem *screen = find(QString::fromLatin1(other));
                    const bool wanted = name == QLatin1String(other);
                    if (!screen || screen->isVisible() != wanted ||
                        (wanted && screen->opacity() < 1)) {
                        return false;
                    }
                }
                return true;
            },
            5000);
    }

    // A click in the middle of the item, as the user's finger would land.
    void click(const QQuickItem *item) const {
        if (!item) {
            ADD_FAILURE() << "nothing to click";
            return;
        }
        QTest::mouseClick(
            window, Qt::LeftButton, {},
            item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
    void click(const QString &name) const {
        const QQuickItem *item = find(name);
        EXPECT_NE(item, nullptr) << name.toStdString();
        click(item);
    }

    QImage capture(const QString &name) const { return captureScene(window, name); }

    QList<PresentedScreen *> presented() const {
        return host ? host->presentedScreens() : QList<PresentedScreen *>();
    }

    // The screens presented and not on their way out.
    QList<PresentedScreen *> shownPresentations() const {
        QList<PresentedScreen *> shown;
        for (PresentedScreen *screen : presented()) {
            if (screen->phase() != PresentedScreen::Phase::Disappearing &&
                screen->phase() != PresentedScreen::Phase::Hidden) {
                shown.append(screen);
            }
        }
        return shown;
    }

    AlertController *topAlert() const { return host ? WheelScreenTest::topAlert(*host) : nullptr; }

    // Taps the button of the alert on top that has this style, once the alert has slid in (it
    // takes taps only then), and waits until it has gone. Presentations animate in real time.
    void chooseInAlert(AlertAction::Style style) const {
        const QPointer<AlertController> alert = topAlert();
        ASSERT_NE(alert.data(), nullptr) << "no alert is up";
        ASSERT_TRUE(QTest::qWaitFor(
            [&alert] { return alert.isNull() || alert->phase() == PresentedScreen::Phase::Shown; },
            3000));
        ASSERT_FALSE(alert.isNull());
        int index = -1;
        for (std::size_t i = 0; i < alert->actions().size(); ++i) {
            if (alert->actions()[i].style == style) {
                index = int(i);
                break;
            }
        }
        ASSERT_GE(index, 0) << "the alert has no button of that style";
        const QQuickItem *button =
            shownInTree(alert->view(), QStringLiteral("alertAction%1").arg(index));
        ASSERT_NE(button, nullptr);
        click(button);
        ASSERT_TRUE(QTest::qWaitFor(
            [this, &alert] { return alert.isNull() || !presented().contains(alert.data()); },
            3000));
        WheelScreenTest::Scene::settle();
    }

    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *window = nullptr;
    PresentationHost *host = nullptr;
};

// The launch of the shell's app as the program runs it once its window is up: the launch task,
// then the storefront's answer.
inline void launch(ShellTestSupport::Shell &shell) {
    shell.zerezozuApp->runLaunchTask();
    shell.settle();
    shell.storefront->answer(std::string("USA"));
    shell.settle();
}

} // namespace AppWindowSupport
