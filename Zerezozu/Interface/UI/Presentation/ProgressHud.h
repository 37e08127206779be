#pragma once

#include "ZerezozuCore/Delay.h"
#include "ZerezozuCore/Scheduler.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QPropertyAnimation;

// A heads-up display over a host item: a rounded bezel in the middle with a spinner or a
// label. It never takes a touch, so everything under it stays usable. Each show() makes a new
// one over the others; a hidden one removes itself once it has faded out. Main thread only.
class ProgressHud : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Shown through ProgressHud::show().")
    Q_PROPERTY(Mode mode READ mode NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(int numberOfLines READ numberOfLines NOTIFY changed)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius NOTIFY changed)
    Q_PROPERTY(bool clipsToBounds READ clipsToBounds NOTIFY changed)
    Q_PROPERTY(bool finished READ isFinished NOTIFY finishedChanged)

public:
    enum class Mode { Indeterminate, Text };
    Q_ENUM(Mode)

    ~ProgressHud() override;

    // Shows a new HUD (a spinner, no text) over `hostView`; null when there is no host view
    // or it is not part of a QML scene.
    static ProgressHud *show(QQuickItem *hostView, bool animated);
    // The HUDs over `hostView` that are not hiding, oldest first.
    static QList<ProgressHud *> visibleHuds(const QQuickItem *hostView);
    // Hides the most recently shown HUD over `hostView` that is not hiding yet; false when
    // there is none.
    static bool hide(const QQuickItem *hostView, bool animated);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    QString text() const { return m_text; }
    void setText(const QString &text);
    // 0 = as many lines as the text needs.
    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int lines);
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    bool clipsToBounds() const { return m_clipsToBounds; }
    void setClipsToBounds(bool clips);

    // Hiding started (or finished); a hiding HUD no longer counts as shown.
    bool isFinished() const { return m_finished; }
    void hide(bool animated);
    // Hides after `delay`, on the main scheduler.
    void hide(bool animated, ZerezozuCore::Scheduler::Duration delay);

    // The drawn HUD.
    QQuickItem *view() const { return m_view; }

signals:
    void changed();
    void finishedChanged();

private:
    explicit ProgressHud(QQuickItem *hostView);
    void animate(qreal to, bool animated);

    Mode m_mode = Mode::Indeterminate;
    QString m_text;
    int m_numberOfLines = 1;
    qreal m_cornerRadius = 5;
    bool m_clipsToBounds = false;
    bool m_finished = false;
    QPointer<QQuickItem> m_view;
    QPointer<QPropertyAnimation> m_animation;
    std::unique_ptr<ZerezozuCore::Delay> m_hideDelay;
};
