// Renders every shared component to PNG files: one image per page of the gallery, for each of
// the two looks (the drawn one and the glass one) and each scheme (light and dark).
//     component-gallery /tmp/gallery
// writes /tmp/gallery/<page>-<look>-<scheme>.png and prints each file's path.

#include "AdminSamples.h"
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Interface/Resources/Translations.h"
#include "Zerezozu/Interface/UI/Admin/PublicZerezozuDetailViewModel.h"
#include "Zerezozu/Interface/UI/Common/Look.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTextStream>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(ZerezozuPlugin)
// The shared components use the platform look (symbols, system colours, the rounded font).
Q_IMPORT_QML_PLUGIN(Platform_AppearancePlugin)

namespace {

struct LookVariant {
    const char *name;
    int systemMajorVersion;
};

constexpr LookVariant looks[] = {{"drawn", 18}, {"glass", 26}};
constexpr const char *schemes[] = {"light", "dark"};
constexpr const char *pages[] = {
    "buttons", "rows", "bars", "admin",
    // The moderator's detail screen in each of its states, and its reason sheet.
    "admin-detail-loading", "admin-detail-failed", "admin-detail-pending", "admin-detail-published",
    "admin-detail-featured", "admin-detail-blocked", "admin-detail-rejected", "admin-detail-shared",
    "admin-reject-sheet", "admin-block-sheet"};
const QString detailPagePrefix = QStringLiteral("admin-detail-");

// Lets the window lay out and draw before it is grabbed.
void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

bool render(QQmlEngine &engine, const QString &page, const QString &path) {
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/gallery/Gallery.qml")));
    // Qt 6.4 crashes when a component that failed to load is asked for initial properties.
    if (!component.isReady()) {
        QTextStream(stderr) << component.errorString() << '\n';
        return false;
    }
    std::unique_ptr<PublicZerezozuDetailViewModel> detail;
    QVariantMap properties{{QStringLiteral("page"), page},
                           {QStringLiteral("adminRows"), AdminSamples::rows()}};
    if (page.startsWith(detailPagePrefix)) {
        detail = AdminSamples::detail(page.mid(detailPagePrefix.size()));
        properties.insert(QStringLiteral("adminDetail"), QVariant::fromValue(detail.get()));
    }
    std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
    auto *window = qobject_cast<QQuickWindow *>(object.get());
    if (window == nullptr) {
        QTextStream(stderr) << component.errorString() << '\n';
        return false;
    }
    window->show();
    settle();
    const QImage image = window->grabWindow();
    return !image.isNull() && image.save(path);
}

} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    // The components' own texts in the user's language, as the app shows them.
    Translations::install();

    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: component-gallery FOLDER\n";
        return 2;
    }
    const QDir folder(arguments.at(1));
    if (!QDir().mkpath(folder.absolutePath())) {
        QTextStream(stderr) << "cannot make " << folder.absolutePath() << '\n';
        return 1;
    }

    int failures = 0;
    for (const LookVariant &look : looks) {
        Platform::PlatformInfo::setSystemVersion(
            Platform::SystemVersion{look.systemMajorVersion, 0, 0});
        Look::shared().refresh();
        for (const char *scheme : schemes) {
            Look::shared().overrideColorScheme(QString::fromLatin1(scheme));
            for (const char *page : pages) {
                QQmlEngine engine;
                const QString path =
                    folder.filePath(QStringLiteral("%1-%2-%3.png").arg(page, look.name, scheme));
                if (render(engine, QString::fromLatin1(page), path)) {
                    QTextStream(stdout) << path << '\n';
                } else {
                    QTextStream(stderr) << "could not render " << path << '\n';
                    ++failures;
                }
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
