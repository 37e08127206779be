#pragma once

#include "Zerezozu/Interface/UI/Presentation/PresentedScreen.h"

#include <QList>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <vector>

class PresentationHost;
class QPropertyAnimation;

// What `PresentationHost.host` reads on an item: the nearest presentation host above it (its
// parent, its parent's parent…), or null while there is none. It follows the item as it or any
// item above it is moved to another parent.
class PresentationHostAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(PresentationHost *host READ host NOTIFY hostChanged)

public:
    explicit PresentationHostAttached(QObject *attachee);

    PresentationHost *host() const { return m_host; }

signals:
    void hostChanged();

private:
    // Looks the host up again and watches the parent of every item on the way to it.
    void resolve();

    QPointer<QQuickItem> m_item;
    QPointer<PresentationHost> m_host;
    QList<QMetaObject::Connection> m_watches;
};

// The presentation layer of one app window: the window's root screen (the items declared
// inside the host), the stack of screens presented over it, and on top of everything the layer
// that toasts and the loading indicator are drawn in. Place one filling the window.
//
// Screens form one chain: the root presents the first screen, each screen presents the next.
// Presenting over a screen that already presents another inserts the new screen between the
// two, so whatever was on top (an alert, say) stays on top.
//
// An item finds the host it is shown in with the attached `PresentationHost.host`.
class PresentationHost : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(PresentationHostAttached)
    Q_PROPERTY(PresentedScreen *rootScreen READ rootScreen CONSTANT)
    Q_PROPERTY(PresentedScreen *topScreen READ topScreen NOTIFY screensChanged)
    Q_PROPERTY(QQuickItem *hudLayer READ hudLayer CONSTANT)

public:
    explicit PresentationHost(QQuickItem *parent = nullptr);
    ~PresentationHost() override;

    PresentedScreen *rootScreen() const { return m_root.get(); }
    // The top-most screen that is not being dismissed; the root when nothing else is.
    PresentedScreen *topScreen() const;
    // The screen a new screen is best presented over: the top-most one, but never an alert
    // (the screen below an alert presents instead).
    PresentedScreen *presenterForNewScreen() const;
    // Presented screens from the bottom up, the root not included.
    QList<PresentedScreen *> presentedScreens() const;

    // Toasts and the loading indicator go here: above every screen, never taking a touch.
    QQuickItem *hudLayer() const { return m_hudLayer; }

    // Presents `screen` over `presenter` (a screen of this window). Returns false, dropping
    // the screen, when it cannot be shown: the presenter is not on screen or is being
    // dismissed, or the content cannot be made.
    bool present(std::unique_ptr<PresentedScreen> screen, PresentedScreen *presenter,
                 bool animated = true);
    // Dismisses `screen` and every screen over it. The root is never dismissed.
    void dismiss(PresentedScreen *screen, bool animated = true);

    // For QML: presents a component over presenterForNewScreen(); the screen, or null. The
    // screen is named after the QML type of what the component makes (its file's name when
    // that is not a type of a QML file).
    Q_INVOKABLE PresentedScreen *
    presentComponent(QQmlComponent *component, const QVariantMap &properties = {},
                     PresentedScreen::Style style = PresentedScreen::Style::Sheet,
                     bool animated = true);

    // Every host that exists, in the order they were made.
    static QList<PresentationHost *> hosts();
    // The nearest host above `item` (`item` itself not included); null when there is none.
    static PresentationHost *findPresentationHost(const QQuickItem *item);
    static PresentationHostAttached *qmlAttachedProperties(QObject *object);

signals:
    void screensChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    friend class PresentedScreen;

    QQuickItem *makeFrame(PresentedScreen *screen, QString &failure);
    QQmlComponent *frameComponent(PresentedScreen::Style style, QString &failure);
    void animateFrame(PresentedScreen *screen, qreal to, bool animated, std::function<void()> done);
    void finishAppearance(PresentedScreen *screen, bool animated);
    void beginDisappearance(PresentedScreen *screen, bool animated);
    void restack();
    void forget(PresentedScreen *screen);
    // The screen's place in m_screens; -1 when it is not there.
    qsizetype indexOf(const PresentedScreen *screen) const;

    std::unique_ptr<PresentedScreen> m_root;
    // Owned (QObject children); bottom to top.
    std::vector<PresentedScreen *> m_screens;
    QQuickItem *m_screensLayer;
    QQuickItem *m_hudLayer;
    std::unique_ptr<QQmlComponent> m_sheetFrame;
    std::unique_ptr<QQmlComponent> m_fullScreenFrame;
    std::unique_ptr<QQmlComponent> m_alertFrame;
};
