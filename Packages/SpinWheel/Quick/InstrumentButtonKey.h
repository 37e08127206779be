#pragma once

#include "Packages/SpinWheel/Quick/Themes/InstrumentButtonStyle.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace SpinWheel {

// The key of an InstrumentButton (InstrumentButton.qml): the capsule of the Instrument button
// style filling the item, pressed by `press` (0 at rest, 1 active) with its cap at `capScale`.
class InstrumentButtonKey : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor fillColor MEMBER m_fillColor NOTIFY changed)
    Q_PROPERTY(double keyHeight MEMBER m_keyHeight NOTIFY changed)
    Q_PROPERTY(double grooveWidth MEMBER m_grooveWidth NOTIFY changed)
    Q_PROPERTY(double press MEMBER m_press NOTIFY changed)
    Q_PROPERTY(double capScale MEMBER m_capScale NOTIFY changed)
    Q_PROPERTY(bool dark MEMBER m_dark NOTIFY changed)

public:
    explicit InstrumentButtonKey(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

signals:
    void changed();

private:
    QColor m_fillColor = Qt::lightGray;
    double m_keyHeight = 4;
    double m_grooveWidth = 2;
    double m_press = 0;
    double m_capScale = 1;
    bool m_dark = false;
};

} // namespace SpinWheel
