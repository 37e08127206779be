#pragma once

#include "Zerezozu/Interface/Resources/ImageResource.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The app's images by asset name, for QML, where SymbolIcon shows them:
//     SymbolIcon { image: "common_options" }
// An image is a file (source() gives its URL) or a glyph of the icon font (glyph() gives the
// text to draw in SystemSymbols.fontFamily). A name that is no asset gives neither, with a warning.
class ImageAssets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ImageAssets(QObject *parent = nullptr);

    // The image of the name; none for a name that is no asset.
    static const ImageResource *named(const QString &name);

    Q_INVOKABLE static bool contains(const QString &name);
    // The URL of a file image; empty for a glyph or an unknown name.
    Q_INVOKABLE static QUrl source(const QString &name);
    // The ligature of a glyph image; empty for a file or an unknown name.
    Q_INVOKABLE static QString glyph(const QString &name);

    static ImageAssets *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);
};
