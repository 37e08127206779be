#pragma once

#include <QPointF>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <map>
#include <optional>
#include <set>

// A transparent touch surface that follows every finger on it as an identity of its own: each
// finger that lands gets a fresh UUID, its moves and its lift are reported under that UUID
// (matched by the touch point's id), and a finger that never began here is not reported.
// When the system cancels the touches, each finger it knew is reported as ended, then one
// cancellation follows. The device's touch limit is played here as the platform does: a
// finger beyond `maximumTouches` cancels them all, and the fingers still down stay silent
// until they lift. Without a touch screen the mouse is one finger. It knows nothing of the
// roulette. Main thread only.
class MultiTouchUIView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // How many fingers the device follows at once; by default the roulette's player limit
    // (5 on a phone, 11 elsewhere).
    Q_PROPERTY(
        int maximumTouches READ maximumTouches WRITE setMaximumTouches NOTIFY maximumTouchesChanged)
    // The fingers reported as down and not yet ended.
    Q_PROPERTY(int activeTouchCount READ activeTouchCount NOTIFY activeTouchCountChanged)

public:
    explicit MultiTouchUIView(QQuickItem *parent = nullptr);

    int maximumTouches() const { return m_maximumTouches; }
    void setMaximumTouches(int maximum);
    int activeTouchCount() const;

signals:
    void touchBegan(const QString &id, QPointF position);
    void touchMoved(const QString &id, QPointF position);
    void touchEnded(const QString &id);
    void touchesCancelled();
    void maximumTouchesChanged();
    void activeTouchCountChanged();

protected:
    void touchEvent(QTouchEvent *event) override;
    void touchUngrabEvent() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;

private:
    void begin(int pointId, QPointF position);
    void end(int pointId);
    // Every known finger ended, then the one cancellation.
    void cancelAll();
    void endMouseTouch();

    int m_maximumTouches;
    // Touch point id → the finger's UUID, for the fingers that began here and have not ended.
    std::map<int, QString> m_touchMap;
    // Fingers still down after a cancellation: silent until they lift.
    std::set<int> m_silencedPoints;
    // The mouse's finger while the button is down.
    std::optional<QString> m_mouseTouch;
};
