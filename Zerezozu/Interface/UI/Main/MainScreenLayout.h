#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The horizontal size class of a window width, as the main screens lay themselves out by it.
enum class HorizontalSizeClass {
    compact,
    regular,
};

// Which main screen the app shows and how wide its parts are. The split-view main screen
// needs system 17; earlier systems get the fallback screen that builds its navigation itself.
// QML reaches it as the singleton `MainScreenLayout`.
class MainScreenLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool usesSplitView READ usesSplitView CONSTANT)

public:
    // Windows narrower than this are compact: a phone held upright, a narrow tablet window.
    static constexpr double regularWidth = 600;
    // The list column beside the wheel: its ideal width, kept within these bounds.
    static constexpr double listMinimumWidth = 320;
    static constexpr double listIdealWidth = 360;
    static constexpr double listMaximumWidth = 400;

    explicit MainScreenLayout(QObject *parent = nullptr);

    static HorizontalSizeClass sizeClass(double width);
    // The list column's width in a window `width` wide: the ideal width, never wider than the
    // window, never narrower than the minimum unless the window is.
    static double listWidth(double width);
    // The split-view main screen on system 17 and later (PlatformInfo).
    static bool usesSplitView();

    Q_INVOKABLE static bool isCompact(double width) {
        return sizeClass(width) == HorizontalSizeClass::compact;
    }

    static MainScreenLayout *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);
};
