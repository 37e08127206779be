/*
 * Draws the key by building a button style from the current properties at each paint. A property
 * given a new value emits changed, which the constructor ties to update(), so the item repaints.
 */
#include "Packages/SpinWheel/Quick/InstrumentButtonKey.h"

namespace SpinWheel {

InstrumentButtonKey::InstrumentButtonKey(QQuickItem *parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &InstrumentButtonKey::changed, this, [this] { update(); });
}

void InstrumentButtonKey::paint(QPainter *painter) {
    const InstrumentButtonStyle style(InstrumentButtonStyle::Kind::text, m_fillColor, {},
                                      m_keyHeight, m_grooveWidth, false);
    style.paintKey(*painter, boundingRect(), m_press, m_capScale, m_dark);
}

} // namespace SpinWheel
