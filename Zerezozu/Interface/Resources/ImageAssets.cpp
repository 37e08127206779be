#include "Zerezozu/Interface/Resources/ImageAssets.h"

#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/Resources/GeneratedAssetSymbols.h"

#include <QQmlEngine>
#include <algorithm>

ImageAssets::ImageAssets(QObject *parent)
    : QObject(parent) {}

const ImageResource *ImageAssets::named(const QString &name) {
    const auto &images = ImageResources::all();
    const auto found = std::lower_bound(
        images.begin(), images.end(), name,
        [](const ImageResource *image, const QString &wanted) { return image->name < wanted; });
    return found != images.end() && (*found)->name == name ? *found : nullptr;
}

bool ImageAssets::contains(const QString &name) {
    return named(name) != nullptr;
}

namespace {

const ImageResource *lookUp(const QString &name) {
    const ImageResource *image = ImageAssets::named(name);
    if (!image && !name.isEmpty()) {
        Log::warn(QStringLiteral("No image asset named ") + name);
    }
    return image;
}

} // namespace

QUrl ImageAssets::source(const QString &name) {
    const ImageResource *image = lookUp(name);
    return image ? image->url() : QUrl();
}

QString ImageAssets::glyph(const QString &name) {
    const ImageResource *image = lookUp(name);
    return image ? image->glyph : QString();
}

ImageAssets *ImageAssets::create(QQmlEngine *, QJSEngine *) {
    auto *assets = new ImageAssets;
    QQmlEngine::setObjectOwnership(assets, QQmlEngine::JavaScriptOwnership);
    return assets;
}
