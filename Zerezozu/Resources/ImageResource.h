#pragma once

#include <QHashFunctions>
#include <QString>
#include <QUrl>

// One image of the app's resources, by its asset name. The build makes one accessor per image
// in Zerezozu/Resources/Images/ (see Resources.cmake and the generated GeneratedAssetSymbols.h),
// named after the file in lower camel case: common_add.svg becomes ImageResources::commonAdd().
struct ImageResource {
    // The asset's name: its file name without the extension.
    QString name;
    // The resource folder that holds the images.
    QString bundle;
    // The image's file within the bundle.
    QString fileName;

    // For QML's Image.source.
    QUrl url() const { return QUrl(QStringLiteral("qrc") + bundle + QLatin1Char('/') + fileName); }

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
