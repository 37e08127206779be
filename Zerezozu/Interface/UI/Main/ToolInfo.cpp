#include "Zerezozu/Interface/UI/Main/ToolInfo.h"

#include "Zerezozu/Domain/Models/ToolType.h"

#include <QFile>
#include <QHash>

ToolInfo::ToolInfo(QObject *parent)
    : QObject(parent) {}

QString ToolInfo::title(int tool) {
    const std::optional<ToolType> found = toolTypeFromRawValue(tool);
    return found ? ::title(*found) : QString();
}

QString ToolInfo::image(int tool) {
    const std::optional<ToolType> found = toolTypeFromRawValue(tool);
    if (!found) {
        return {};
    }
    switch (*found) {
    case ToolType::wheel:
        return QStringLiteral("tab_wheel");
    case ToolType::finger:
        return QStringLiteral("tab_finger");
    case ToolType::number:
        return QStringLiteral("tab_number");
    case ToolType::coin:
        return QStringLiteral("tab_coin");
    }
    return {};
}

QUrl ToolInfo::screenSource(int tool) {
    QString path;
    switch (toolTypeFromRawValue(tool).value_or(ToolType::wheel)) {
    case ToolType::wheel:
        return {};
    case ToolType::finger:
        path = QStringLiteral("/qt-project.org/imports/Zerezozu/UI/Finger/FingerRouletteView.qml");
        break;
    case ToolType::number:
        path = QStringLiteral("/qt-project.org/imports/Zerezozu/UI/Number/NumberView.qml");
        break;
    case ToolType::coin:
        path = QStringLiteral("/qt-project.org/imports/Zerezozu/UI/Coin/CoinView.qml");
        break;
    }
    if (!QFile::exists(QLatin1Char(':') + path)) {
        return {};
    }
    return QUrl(QStringLiteral("qrc") + QLatin1Char(':') + path);
}

ToolInfo *ToolInfo::create(QQmlEngine *, QJSEngine *) {
    // Stateless: each engine gets an instance of its own, owned by the engine.
    return new ToolInfo;
}
