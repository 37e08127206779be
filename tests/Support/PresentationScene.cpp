#include "tests/Support/PresentationScene.h"

#include "Zerezozu/Interface/UI/Common/Look.h"
#include "Zerezozu/Interface/UI/Presentation/AlertController.h"
#include "Zerezozu/Interface/UI/Presentation/PresentationHost.h"
#include "Zerezozu/Interface/UI/Presentation/PresentedScreen.h"
#include "tests/Support/Eventually.h"

#include <QUrl>

AlertController *topAlertOf(const PresentationHost &host) {
    const auto screens = host.presentedScreens();
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        if (auto *alert = qobject_cast<AlertController *>(*it);
            alert && !alert->isBeingDismissed()) {
            return alert;
        }
    }
    return nullptr;
}

QList<PresentedScreen *> shownPresentationsOf(const PresentationHost &host) {
    QList<PresentedScreen *> shown;
    for (PresentedScreen *screen : host.presentedScreens()) {
        if (screen->phase() != PresentedScreen::Phase::Disappearing &&
            screen->phase() != PresentedScreen::Phase::Hidden) {
            shown.append(screen);
        }
    }
    return shown;
}

const QByteArray PresentationScene::tapTarget = R"(
    Rectangle {
        objectName: "button"
        property int taps: 0
        anchors.centerIn: parent
        width: 300
        height: 300
        color: "#34C759"
        MouseArea {
            anchors.fill: parent
            onClicked: parent.taps++
        }
    }
)";

const QString PresentationScene::rootView = QStringLiteral(R"(
    ZerezozuRootView {
        objectName: "root"
        anchors.fill: parent
        appState: window.appState
        presentationHost: host
    }
)");

PresentationScene::PresentationScene(const QByteArray &rootScreen)
    : PresentationScene(rootScreen, Options{}) {}

PresentationScene::PresentationScene(QSize size)
    : PresentationScene(tapTarget, Options{.size = size}) {}

PresentationScene::PresentationScene(const QString &rootScreen, QSize size)
    : PresentationScene(rootScreen.toUtf8(), Options{.size = size}) {}

PresentationScene::PresentationScene(const QByteArray &rootScreen, Options options) {
    if (options.virtualTime) {
        ZerezozuCore::setMainScheduler(&scheduler);
        m_installedScheduler = true;
    }
    loadWindow(R"(
        import QtQuick
        import QtQuick.Window
        import QtQuick.Controls.Basic
        import Zerezozu

        Window {
            id: window
            visible: true
            color: "#F2F2F7"
            property QtObject appState: QtObject {
                property int pendingTool: -1
            }

            PresentationHost {
                id: host
                objectName: "host"
                anchors.fill: parent
)" + rootScreen + R"(
            }
        }
    )",
               QUrl(QStringLiteral("qrc:/tests/PresentationScene.qml")), options.size);
    if (window) {
        host = window->findChild<PresentationHost *>(QStringLiteral("host"));
        appState = window->property("appState").value<QObject *>();
        window->requestActivate();
    }
}

PresentationScene::~PresentationScene() {
    release();
    if (m_installedScheduler) {
        ZerezozuCore::setMainScheduler(nullptr);
    }
}

AlertController *PresentationScene::topAlert() const {
    return host ? topAlertOf(*host) : nullptr;
}

QList<PresentedScreen *> PresentationScene::presented() const {
    return host ? host->presentedScreens() : QList<PresentedScreen *>();
}

QList<PresentedScreen *> PresentationScene::shownPresentations() const {
    return host ? shownPresentationsOf(*host) : QList<PresentedScreen *>();
}

void PresentationScene::captureBoth(const QString &name) {
    capture(name);
    Look::shared().setColorSchemeOverride(Platform::Appearance::ColorScheme::dark);
    capture(name + QStringLiteral("-dark"));
    Look::shared().setColorSchemeOverride(std::nullopt);
    waitForFrame();
}

bool PresentationScene::waitUntilIdle(QObject *stack) const {
    const bool idle = eventually(
        [&] {
            window->update();
            return !stack->property("busy").toBool();
        },
        5000);
    waitForFrame();
    return idle;
}

int PresentationScene::buttonTaps() const {
    const QQuickItem *button = find(QStringLiteral("button"));
    return button ? button->property("taps").toInt() : -1;
}
