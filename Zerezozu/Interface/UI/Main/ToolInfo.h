#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The tools as the screens show them: each tool's localised title and image asset (by ToolType
// raw value). QML reaches it as the singleton `ToolInfo`.
class ToolInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ToolInfo(QObject *parent = nullptr);

    // The empty text for a raw value that names no tool.
    Q_INVOKABLE static QString title(int tool);
    // The image asset of a tool: "tab_wheel", "tab_finger", "tab_number", "tab_coin".
    Q_INVOKABLE static QString image(int tool);

    // The QML file of a tool's own screen, once the app has it; empty for the wheel (never
    // presented as a tool) and for a tool whose screen is not part of the app.
    Q_INVOKABLE static QUrl screenSource(int tool);

    static ToolInfo *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);
};
