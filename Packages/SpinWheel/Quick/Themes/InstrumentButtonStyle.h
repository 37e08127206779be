#pragma once

#include <QColor>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace SpinWheel {

// A button in the look of the Instrument theme: a moulded capsule key (a well, a groove and a
// raised cap, lit from above) whose cap sinks and shrinks while the button is held or selected.
// An icon-only or a title-only kind. The wheel does not use it; QML shows it as
// InstrumentButton, which animates every change over 0.12 s with an ease-out curve.
class InstrumentButtonStyle {
public:
    enum class Kind { icon, text };

    // The key is never smaller than this on either side; a title gets this much room on each
    // side; the cap shrinks to this scale while active.
    static constexpr double minimumSize = 44;
    static constexpr double titlePadding = 12;
    static constexpr double pressedScale = 0.97;
    static constexpr double animationDuration = 0.12;

    InstrumentButtonStyle(Kind kind, QColor fillColor, QColor foregroundColor, double height,
                          double grooveWidth, bool isSelected);
    // The same value, named as the styles of the module are.
    static InstrumentButtonStyle instrument(Kind kind, QColor fillColor, QColor foregroundColor,
                                            double height, double grooveWidth, bool isSelected) {
        return {kind, fillColor, foregroundColor, height, grooveWidth, isSelected};
    }

    Kind kind() const { return m_kind; }
    QColor fillColor() const { return m_fillColor; }
    QColor foregroundColor() const { return m_foregroundColor; }
    double height() const { return m_height; }
    double grooveWidth() const { return m_grooveWidth; }
    bool isSelected() const { return m_isSelected; }

    // Looks pressed: enabled, and held or selected. A disabled button never does.
    bool isActive(bool enabled, bool pressed) const;
    // The scale of the label and the cap.
    double scale(bool enabled, bool pressed) const;
    // Gray when disabled, else red for a destructive button, else the foreground colour.
    QColor labelColor(bool enabled, bool destructive) const;
    // The key around a label of `labelSize`: a title's with its side room, at least 44 × 44.
    QSizeF keySize(QSizeF labelSize) const;
    // The key in `rect`: the edge lighting of a capsule, pressed by `press` (0 at rest, 1 held:
    // the raised and the sunken looks cross-fade), its cap scaled by `scale`.
    void paintKey(QPainter &painter, const QRectF &rect, double press, double scale,
                  bool dark) const;

private:
    Kind m_kind;
    QColor m_fillColor;
    QColor m_foregroundColor;
    double m_height;
    double m_grooveWidth;
    bool m_isSelected;
};

} // namespace SpinWheel
