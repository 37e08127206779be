#pragma once

#include "Zerezozu/Interface/UI/Presentation/AlertController.h"
#include "Zerezozu/Interface/UI/Presentation/PresentationHost.h"
#include "Zerezozu/Interface/UI/Presentation/PresentedScreen.h"
#include "ZerezozuCore/VirtualScheduler.h"
#include "tests/Support/QuickScene.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

// The alert on top of the host's screens and not on its way out, if any.
AlertController *topAlertOf(const PresentationHost &host);

// The screens presented on the host and not on their way out.
QList<PresentedScreen *> shownPresentationsOf(const PresentationHost &host);

// A window like the app's: a presentation layer (`host`, id `host`) whose root screen is the
// given QML, with a stand-in app state beside it (`window.appState`, whose pending tool is -1
// for none). The root screen's QML may use QtQuick, QtQuick.Controls (Basic) and Zerezozu.
struct PresentationSceneOptions {
    QSize size{390, 844};
    // Installs the scene's own virtual scheduler as the main scheduler while it lives.
    // Without it, virtual time that the test installs first must outlive the scene.
    bool virtualTime = true;
};

class PresentationScene : public QuickScene {
public:
    using Options = PresentationSceneOptions;

    // The app's root screen, named "root", on the scene's app state and presentation host.
    static const QString rootView;

    // A root screen that is one big button counting its taps ("button", property `taps`).
    static const QByteArray tapTarget;

    PresentationScene(const QByteArray &rootScreen, Options options);
    explicit PresentationScene(const QByteArray &rootScreen = tapTarget);
    explicit PresentationScene(QSize size);
    PresentationScene(const QString &rootScreen, QSize size);
    ~PresentationScene() override;

    // The alert on top, if any.
    AlertController *topAlert() const;
    QList<PresentedScreen *> presented() const;
    QList<PresentedScreen *> shownPresentations() const;

    // What the window shows, in the light and in the dark scheme (<name> and <name>-dark).
    void captureBoth(const QString &name);

    // Waits until a StackView's push or pop has ended: it animates on the render loop, and
    // the stack takes no gesture until then. Whether it ended.
    bool waitUntilIdle(QObject *stack) const;

    // The taps that reached `tapTarget`'s button.
    int buttonTaps() const;

    ZerezozuCore::VirtualScheduler scheduler;
    PresentationHost *host = nullptr;
    QObject *appState = nullptr;

private:
    bool m_installedScheduler = false;
};
