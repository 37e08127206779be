#pragma once

#include "Zerezozu/Interface/UI/Presentation/PresentationDelegate.h"
#include "Zerezozu/Interface/UI/Presentation/PresentedScreen.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class HostingController;

// The way back from a screen to the presented screen that hosts it: the screen dismisses itself
// through it, and may veto the user's attempts to dismiss it (a swipe down, a tap beside the
// sheet, Escape). A hosted root gets its bridge in a `hostingBridge` property, when it declares
// one:
//     property HostingBridge hostingBridge
//     ...  onClicked: if (!hostingBridge || !hostingBridge.dismiss()) root.closeInPlace()
// Main thread only.
class HostingBridge : public PresentationDelegate {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PresentedScreen *viewController READ viewController NOTIFY viewControllerChanged)
    // For QML: a function returning whether an attempt to dismiss may go ahead; undefined
    // allows every attempt.
    Q_PROPERTY(QJSValue shouldDismiss READ shouldDismissFunction WRITE setShouldDismissFunction
                   NOTIFY shouldDismissChanged)

public:
    explicit HostingBridge(QObject *parent = nullptr);
    ~HostingBridge() override;

    // The screen that hosts the view; held weakly, so it turns null once the screen is gone.
    PresentedScreen *viewController() const { return m_viewController; }
    // Stores the screen; a screen (not null) gets this bridge as its dismissal delegate. Setting
    // null leaves the delegate of an earlier screen as it was.
    void setViewController(PresentedScreen *viewController);

    // Asked on each attempt to dismiss; absent allows it.
    void setShouldDismiss(std::function<bool()> shouldDismiss);
    // Told once for each attempt that was refused.
    void setOnAttemptToDismiss(std::function<void()> onAttemptToDismiss);

    QJSValue shouldDismissFunction() const { return m_shouldDismissFunction; }
    void setShouldDismissFunction(const QJSValue &function);

    // Dismisses the hosting screen, animated; false when there is none (the view then closes in
    // its own way).
    Q_INVOKABLE bool dismiss();

    bool presentationShouldDismiss(PresentedScreen *screen) override;
    void presentationDidAttemptToDismiss(PresentedScreen *screen) override;

    // The one way hosted screens are built: a bridge; a navigation stack (with the rounded font
    // design) whose root is made from `rootView` with `properties` and the bridge in its
    // `hostingBridge` property, which the root must declare; and the screen that hosts the
    // stack, named after the root's type, whose pushed screens get an empty back-button title.
    // The component must stay alive until the screen is presented. Present the result.
    static std::unique_ptr<HostingController>
    makeNavigationController(const QUrl &rootView, QVariantMap properties = {},
                             PresentedScreen::Style style = PresentedScreen::Style::Sheet);
    static std::unique_ptr<HostingController>
    makeNavigationController(QQmlComponent *rootView, QVariantMap properties = {},
                             PresentedScreen::Style style = PresentedScreen::Style::Sheet);

    // A root handed over without its type, as the URL handler hands over the screens it opens
    // for links and files: the screen and its lifecycle lines are named "AnyView".
    struct AnyView {
        QUrl rootView;
    };
    static std::unique_ptr<HostingController>
    makeNavigationController(const AnyView &rootView, QVariantMap properties = {},
                             PresentedScreen::Style style = PresentedScreen::Style::Sheet);

    // The name of a hosted root's type: its QML file's name without ".qml"
    // (".../BackupDetailView.qml" gives BackupDetailView); empty for an address without a file.
    static QString viewName(const QUrl &rootView);

signals:
    void viewControllerChanged();
    void shouldDismissChanged();
    // An attempt to dismiss was refused (after the C++ callback, if any).
    void attemptedToDismiss();

private:
    static std::unique_ptr<HostingController>
    makeNavigationController(const QString &viewName, QVariant rootView, QVariantMap properties,
                             PresentedScreen::Style style);

    QPointer<PresentedScreen> m_viewController;
    std::function<bool()> m_shouldDismiss;
    std::function<void()> m_onAttemptToDismiss;
    QJSValue m_shouldDismissFunction;
};

// A presented screen that hosts one view and writes its life to the log: one line per step,
// the view name followed by " - viewDidLoad", " - viewWillAppear", " - viewDidAppear",
// " - viewWillDisappear", " - viewDidDisappear" and, when it is released, " - deinit".
class HostingController : public PresentedScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Hosted screens are made by HostingBridge.makeNavigationController().")
    Q_PROPERTY(QString viewName READ viewName CONSTANT)
    Q_PROPERTY(HostingBridge *hostingBridge READ hostingBridge CONSTANT)
    Q_PROPERTY(QString backButtonTitle READ backButtonTitle CONSTANT)

public:
    // A screen whose content is made from `content` (see PresentedScreen).
    HostingController(QString viewName, QUrl content, QVariantMap properties = {},
                      Style style = Style::Sheet);
    ~HostingController() override;

    QString viewName() const { return m_viewName; }
    // The bridge of the hosted view, when the factory made this screen.
    HostingBridge *hostingBridge() const { return m_bridge; }
    // The title of the back button of screens pushed over the root: empty (a bare chevron)
    // for the factory's screens; null when none was given.
    QString backButtonTitle() const { return m_backButtonTitle; }

private:
    friend class HostingBridge;

    void traceLifecycle();
    void log(const char *suffix) const;
    void attach(HostingBridge *bridge);

    const QString m_viewName;
    QString m_backButtonTitle;
    QPointer<HostingBridge> m_bridge;
};
