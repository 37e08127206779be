#pragma once

#include "Zerezozu/UI/WheelTheme/ZerezozuWheelDisplayContext.h"
#include "Zerezozu/UI/WheelTheme/ZerezozuWheelThemeContext.h"

#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The root of every theme layout (DefaultZerezozuWheelContent.qml and its like): what the wheel
// adapter hands a layout and how the layout reports a tap on the title. A layout places
// `wheel` (it does not own it) and shows `display`; it calls tapTitle() when the title is tapped
// and `titleTappable` is true.
class ZerezozuWheelThemeLayout : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ZerezozuWheelDisplayContext display READ display WRITE setDisplay NOTIFY
                   displayChanged)
    Q_PROPERTY(bool titleTappable READ titleTappable WRITE setTitleTappable NOTIFY
                   titleTappableChanged)
    Q_PROPERTY(QQuickItem *wheel READ wheel WRITE setWheel NOTIFY wheelChanged)

public:
    explicit ZerezozuWheelThemeLayout(QQuickItem *parent = nullptr);

    // Builds the layout component at `url` for `context` as a child of `parent`, which owns it;
    // the context's title action runs on titleTapped(). The caller sizes it. Null, with an error
    // logged, when the component does not load or `parent` has no QML engine.
    static ZerezozuWheelThemeLayout *create(const QUrl &url, const ZerezozuWheelThemeContext &context,
                                            QQuickItem *parent);

    const ZerezozuWheelDisplayContext &display() const { return m_display; }
    void setDisplay(const ZerezozuWheelDisplayContext &display);
    bool titleTappable() const { return m_titleTappable; }
    void setTitleTappable(bool tappable);
    QQuickItem *wheel() const { return m_wheel; }
    void setWheel(QQuickItem *wheel);

    // Emits titleTapped() when the title is tappable.
    Q_INVOKABLE void tapTitle();

signals:
    void displayChanged();
    void titleTappableChanged();
    void wheelChanged();
    void titleTapped();

private:
    ZerezozuWheelDisplayContext m_display;
    bool m_titleTappable = false;
    QPointer<QQuickItem> m_wheel;
};
