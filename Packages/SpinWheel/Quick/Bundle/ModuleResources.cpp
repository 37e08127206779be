/*
 * Looks up the module's colours and images in its embedded resources. Lookups go through bundle(),
 * which checks the directory once; the colour table is read once and kept, while images are
 * rendered from SVG on demand and cached by name and pixel size.
 */
#include "Packages/SpinWheel/Quick/Bundle/ModuleResources.h"

#include "ZerezozuCore/Logger.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QSvgRenderer>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace SpinWheel::ModuleResources {
namespace {

constexpr auto resourceDirectory = ":/qt-project.org/imports/SpinWheel/Quick/Resources";

const QDir &bundle() {
    // A local static is set up on first use, so the check runs once and not before a resource is
    // wanted.
    static const QDir directory = [] {
        const QDir dir(QString::fromLatin1(resourceDirectory));
        if (!dir.exists())
            qFatal("unable to find bundle named SpinWheel_SpinWheel");
        return dir;
    }();
    return directory;
}

struct NamedColor {
    QColor light;
    QColor dark;
};

const std::map<std::string, NamedColor, std::less<>> &namedColors() {
    static const auto colors = [] {
        std::map<std::string, NamedColor, std::less<>> result;
        QFile file(bundle().filePath(QStringLiteral("colors.json")));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("unable to find bundle named SpinWheel_SpinWheel");
        // A file that does not parse gives an empty object and so an empty table: each colour is
        // then reported as missing and returned as black, whereas a file that cannot be opened
        // stops the process.
        const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
        for (auto it = object.begin(); it != object.end(); ++it) {
            const QJsonObject values = it.value().toObject();
            result.emplace(it.key().toStdString(),
                           NamedColor{QColor(values.value(QStringLiteral("light")).toString()),
                                      QColor(values.value(QStringLiteral("dark")).toString())});
        }
        return result;
    }();
    return colors;
}

} // namespace

QString resourcePath(std::string_view name) {
    return bundle().filePath(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

QColor color(std::string_view name, bool dark) {
    const auto &colors = namedColors();
    const auto found = colors.find(name);
    if (found == colors.end()) {
        ZerezozuCore::Logger::info("No module colour named " + std::string(name),
                                   "ModuleResources");
        return Qt::black;
    }
    return dark ? found->second.dark : found->second.light;
}

QImage image(std::string_view name, QSize size) {
    // Only the main thread draws; the cache keeps the few sizes a wheel shows.
    static std::map<std::pair<std::string, std::pair<int, int>>, QImage> cache;
    const auto key = std::pair{std::string(name), std::pair{size.width(), size.height()}};
    if (const auto found = cache.find(key); found != cache.end())
        return found->second;
    QSvgRenderer renderer(resourcePath(std::string(name) + ".svg"));
    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&result);
        painter.setRenderHint(QPainter::Antialiasing);
        // For example, a 100 × 50 drawing asked for at 60 × 60 is scaled to 60 × 30 and starts 15
        // pixels from the top, which leaves equal margins.
        const QSizeF fitted =
            QSizeF(renderer.defaultSize()).scaled(QSizeF(size), Qt::KeepAspectRatio);
        renderer.render(&painter, QRectF(QPointF((size.width() - fitted.width()) / 2,
                                                 (size.height() - fitted.height()) / 2),
                                         fitted));
    }
    // The size is tested before the insert, so up to 17 images are held; the next new one empties
    // the cache and leaves it with one. Images already handed out stay valid, as QImage counts
    // references to its data.
    if (cache.size() > 16)
        cache.clear();
    cache.emplace(key, result);
    return result;
}

} // namespace SpinWheel::ModuleResources
