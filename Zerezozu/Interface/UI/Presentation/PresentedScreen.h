#pragma once

#include "Zerezozu/Interface/UI/Presentation/PresentationDelegate.h"

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class PopoverPresentation;
class QPropertyAnimation;
class PresentationHost;

// One screen shown over the app window: the window's root screen, or a sheet, full-screen
// cover or alert presented over another screen. A screen is made, presented once, dismissed
// once and then released; it reports each step, so that code hosting a view in it can follow
// its life. Main thread only.
//
// A screen to be presented is owned by its maker (a std::unique_ptr); presenting hands it to
// the window, which releases it once it has been dismissed.
class PresentedScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens are presented through PresentationHost.")
    // Screens that PresentationHost::presentComponent() makes take the name of their content's
    // type once it is made.
    Q_PROPERTY(QString name READ name NOTIFY loaded)
    Q_PROPERTY(Style style READ style CONSTANT)
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QQuickItem *contentItem READ contentItem NOTIFY loaded)
    // The window layer it is presented in, for screens that present another beside it.
    Q_PROPERTY(PresentationHost *host READ host CONSTANT)
    // Where a sheet rests on a narrow window, from the `presentationDetent` its content's root
    // declares: "medium" is half the window; "large", or none declared, the whole of it.
    Q_PROPERTY(Detent detent READ detent NOTIFY detentChanged)

public:
    enum class Style {
        Sheet,      // slides up, leaves the screen below in sight, can be swiped away
        FullScreen, // covers the whole window
        Alert,      // an alert or action sheet (see AlertController)
    };
    Q_ENUM(Style)

    enum class Phase { Created, Appearing, Shown, Disappearing, Hidden };
    Q_ENUM(Phase)

    enum class Detent { Large, Medium };
    Q_ENUM(Detent)

    // Content made from a QML file when the screen is presented, with these initial properties.
    // A root object with a `presentedScreen` property gets this screen in it.
    PresentedScreen(QString name, QUrl source, QVariantMap properties = {},
                    Style style = Style::Sheet);
    // Content made from `component` when the screen is presented; the component must stay
    // alive until then.
    PresentedScreen(QString name, QQmlComponent *component, QVariantMap properties = {},
                    Style style = Style::Sheet);
    // Content that already exists; the screen takes it over.
    PresentedScreen(QString name, std::unique_ptr<QQuickItem> item, Style style = Style::Sheet);
    ~PresentedScreen() override;

    QString name() const { return m_name; }
    Style style() const { return m_style; }
    Phase phase() const { return m_phase; }
    Detent detent() const { return m_detent; }

    // The screen's content; none before the screen is presented.
    QQuickItem *contentItem() const { return m_contentItem; }
    // The item that shows the whole screen (for the root screen, the window's root item).
    QQuickItem *view() const;

    PresentationHost *host() const { return m_host; }
    // The screen this one was presented over; none for the root screen and before presenting.
    PresentedScreen *presentingScreen() const;
    // The screen presented over this one, if any.
    PresentedScreen *presentedScreen() const;
    bool isBeingDismissed() const { return m_phase == Phase::Disappearing; }
    bool isRoot() const { return m_root; }

    virtual bool isAlert() const { return false; }
    // The popover this screen is shown in, for screens shown as popovers; none otherwise.
    virtual PopoverPresentation *popoverPresentation() { return nullptr; }

    // Presents `screen` over this one (see PresentationHost::present()).
    void present(std::unique_ptr<PresentedScreen> screen, bool animated = true);

    // Dismisses the screen this one presents, with everything over it; a screen that presents
    // nothing dismisses itself. The root screen is never dismissed.
    Q_INVOKABLE void dismiss(bool animated = true);

    // The delegate that rules interactive dismissal; held weakly.
    PresentationDelegate *dismissalDelegate() const { return m_dismissalDelegate; }
    void setDismissalDelegate(PresentationDelegate *delegate);

    // The user swiped the sheet down or tapped beside it. Sheets ask their delegate and then
    // dismiss themselves or stay (telling the delegate so); other screens stay.
    Q_INVOKABLE void requestInteractiveDismissal();

signals:
    // The content exists (it is made when the screen is presented).
    void loaded();
    void willAppear(bool animated);
    void didAppear(bool animated);
    void willDisappear(bool animated);
    void didDisappear(bool animated);
    // The screen is being destroyed; the last signal it sends.
    void releasing();
    void phaseChanged();
    void detentChanged();
    // An interactive dismissal was refused; the frame springs back.
    void interactiveDismissalRefused();

protected:
    // Alerts have no content of their own: their frame draws them.
    explicit PresentedScreen(QString name, Style style);

    virtual void handleInteractiveDismissal();

private:
    friend class PresentationHost;

    struct RootTag {};
    PresentedScreen(RootTag, PresentationHost *host);

    // Makes the content inside `holder`; false (with the reason) when it cannot be made.
    bool loadContent(QQuickItem *holder, QString &failure);
    void setPhase(Phase phase);
    // Follows the content's `presentationDetent`; a value that names no detent is logged and
    // read as "large".
    void followDetent();

private slots:
    void updateDetent();

private:
    QString m_name;
    // The name is to become the content's type (see `name`).
    bool m_namedByContent = false;
    Style m_style;
    Phase m_phase = Phase::Created;
    Detent m_detent = Detent::Large;
    bool m_root = false;

    QUrl m_source;
    QPointer<QQmlComponent> m_component;
    QVariantMap m_properties;
    std::unique_ptr<QQuickItem> m_ownedItem; // until it is presented

    PresentationHost *m_host = nullptr;
    QPointer<QQuickItem> m_frame;
    QPointer<QPropertyAnimation> m_animation;
    QPointer<QQuickItem> m_contentItem;
    QPointer<PresentationDelegate> m_dismissalDelegate;
};
