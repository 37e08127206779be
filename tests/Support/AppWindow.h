#pragma once

#include "Zerezozu/Interface/UI/Presentation/AlertAction.h"
#include "Zerezozu/Interface/UI/Presentation/AlertController.h"
#include "Zerezozu/Interface/UI/Presentation/PresentationHost.h"
#include "Zerezozu/Interface/UI/Presentation/PresentedScreen.h"
#include "tests/Support/QuickScene.h"

#include <QList>
#include <QSize>
#include <QString>
#include <functional>

// The first item named `name` under `root` that is on screen: visible and of some size. Screens
// that keep a second, hidden variant of a control (an alert and its action-sheet form) have
// both in the tree.
QQuickItem *shownInTree(QObject *root, const QString &name);

// The program's window as main() makes it: Main.qml loaded by an application engine, over the
// container that is alive at that moment (the QML singleton every screen reads). Make it after
// the container, let it go before the container.
class AppWindow : public QuickScene {
public:
    explicit AppWindow(QSize size = {390, 844});

    // The phase screen that is shown: "splashScreen", "onboardingScreen" or "mainScreen"; ""
    // while none is.
    QString shownScreen() const;

    // Waits (the cross-fade runs in real time) until the phase screen of this name is shown,
    // fully faded in, and the others are gone.
    bool waitUntilShown(const QString &name) const;

    QList<PresentedScreen *> presented() const;
    // The screens presented and not on their way out.
    QList<PresentedScreen *> shownPresentations() const;
    AlertController *topAlert() const;

    // Taps the first item named `name` that is on screen, once it is in sight: the form that
    // scrolls it is scrolled to it, and the page stacks it is on have stopped sliding (they take
    // no touch until then). Not there within five seconds is a test failure.
    void tapInSight(const QString &name) const;

    // Taps the button of the alert on top that has this style, once the alert has slid in (it
    // takes taps only then), and waits until it has gone. Presentations animate in real time.
    void chooseInAlert(AlertAction::Style style) const;
    // The same for the button with this title.
    void chooseInAlert(const QString &title) const;

    PresentationHost *host = nullptr;

private:
    void chooseInAlertWhere(const std::function<bool(const AlertAction &)> &matches) const;
};
