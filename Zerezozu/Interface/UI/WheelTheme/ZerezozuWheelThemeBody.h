#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The two-region body of a theme layout: a theme's display region and the wheel, one above
// the other or side by side (ZerezozuWheelThemeBodyLayout), inside the standard padding. It
// fills the space it is given; both items become its children and get their regions' sizes.
//     ZerezozuWheelThemeBody { anchors.fill: parent; display: myDisplay; wheel: root.wheel }
class ZerezozuWheelThemeBody : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *display READ display WRITE setDisplay NOTIFY displayChanged)
    Q_PROPERTY(QQuickItem *wheel READ wheel WRITE setWheel NOTIFY wheelChanged)

public:
    // The system's standard padding on each edge.
    static constexpr double padding = 16;

    explicit ZerezozuWheelThemeBody(QQuickItem *parent = nullptr);

    QQuickItem *display() const { return m_display; }
    void setDisplay(QQuickItem *display);
    QQuickItem *wheel() const { return m_wheel; }
    void setWheel(QQuickItem *wheel);

signals:
    void displayChanged();
    void wheelChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    void adopt(QQuickItem *item);

    QPointer<QQuickItem> m_display;
    QPointer<QQuickItem> m_wheel;
};
