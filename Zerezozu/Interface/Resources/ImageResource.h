#pragma once

#include <QHashFunctions>
#include <QString>
#include <QUrl>

// One image of the app's resources, by its asset name: a file in
// Zerezozu/Interface/Resources/Images/ or a glyph of the icon font declared in
// Zerezozu/Interface/Resources/ImageGlyphs.txt. The build makes one accessor per image (see
// Resources.cmake and the generated GeneratedAssetSymbols.h), named after the asset in lower camel
// case: common_add.svg becomes ImageResources::commonAdd(). QML shows an image by its name through
// the ImageAssets singleton (SymbolIcon { image: "common_add" }).
struct ImageResource {
    // The asset's name: its file name without the extension.
    QString name;
    // The resource folder that holds the images.
    QString bundle;
    // The image's file within the bundle; empty for a glyph.
    QString fileName;
    // The icon font's ligature that draws the image; empty for a file.
    QString glyph;

    bool isGlyph() const { return !glyph.isEmpty(); }
    // For QML's Image.source; empty for a glyph.
    QUrl url() const {
        return isGlyph() ? QUrl()
                         : QUrl(QStringLiteral("qrc") + bundle + QLatin1Char('/') + fileName);
    }

    // Two images are the same when they have the same name in the same bundle.
    friend bool operator==(const ImageResource &a, const ImageResource &b) {
        return a.name == b.name && a.bundle == b.bundle;
    }
};

inline size_t qHash(const ImageResource &image, size_t seed = 0) {
    return qHashMulti(seed, image.name, image.bundle);
}

// The resource folder of the app's images.
inline QString imageResourceBundle() {
    return QStringLiteral(":/Images");
}
