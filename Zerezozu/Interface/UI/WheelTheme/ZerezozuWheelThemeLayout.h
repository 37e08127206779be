#pragma once

#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelDisplayContext.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelThemeContext.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The root of every theme layout (DefaultZerezozuWheelContent.qml and its like): what the wheel
// adapter hands a layout and how the layout reports a tap on the title. A layout places
// `wheel` (it does not own it) and shows `display`; it calls tapTitle() when the title is tapped
// and `titleTappable` is true.
class ZerezozuWheelThemeLayout : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        ZerezozuWheelDisplayContext display READ display WRITE setDisplay NOTIFY displayChanged)
    Q_PROPERTY(
        bool titleTappable READ titleTappable WRITE setTitleTappable NOTIFY titleTappableChanged)
    Q_PROPERTY(QQuickItem *wheel READ wheel WRITE setWheel NOTIFY wheelChanged)
    // The theme's container colour in the current scheme (light or dark, following the scheme
    // as it changes); transparent when the theme has none.
    Q_PROPERTY(bool hasContainerColor READ hasContainerColor NOTIFY containerColorChanged)
    Q_PROPERTY(QColor containerColor READ containerColor NOTIFY containerColorChanged)
    // Room along the bottom edge that something of the screen's covers (its bar of buttons):
    // the layout's backdrop reaches under it, its wheel and read-outs stay above it.
    Q_PROPERTY(qreal bottomInset READ bottomInset WRITE setBottomInset NOTIFY bottomInsetChanged)

public:
    explicit ZerezozuWheelThemeLayout(QQuickItem *parent = nullptr);

    // Builds the layout component at `url` for `context` as a child of `parent`, which owns it;
    // the context's title action runs on titleTapped(). The caller sizes it. Null, with an error
    // logged, when the component does not load or `parent` has no QML engine.
    static ZerezozuWheelThemeLayout *
    create(const QUrl &url, const ZerezozuWheelThemeContext &context, QQuickItem *parent);

    const ZerezozuWheelDisplayContext &display() const { return m_display; }
    void setDisplay(const ZerezozuWheelDisplayContext &display);
    bool titleTappable() const { return m_titleTappable; }
    void setTitleTappable(bool tappable);
    QQuickItem *wheel() const { return m_wheel; }
    void setWheel(QQuickItem *wheel);
    qreal bottomInset() const { return m_bottomInset; }
    void setBottomInset(qreal inset);

    // The container colours of the theme, for the light and the dark scheme.
    void setContainerColors(std::optional<QColor> light, std::optional<QColor> dark);
    bool hasContainerColor() const { return m_lightContainer.has_value(); }
    QColor containerColor() const;

    // Emits titleTapped() when the title is tappable.
    Q_INVOKABLE void tapTitle();

signals:
    void displayChanged();
    void titleTappableChanged();
    void wheelChanged();
    void titleTapped();
    void containerColorChanged();
    void bottomInsetChanged();

private:
    ZerezozuWheelDisplayContext m_display;
    bool m_titleTappable = false;
    qreal m_bottomInset = 0;
    QPointer<QQuickItem> m_wheel;
    std::optional<QColor> m_lightContainer;
    std::optional<QColor> m_darkContainer;
};
