#include "Zerezozu/Domain/Extensions/URL+Utils.h"
#include "Zerezozu/Domain/Store/URL+Zerezozu.h"

#include <QStringList>

namespace URL {
namespace {

// The decoded components of the path, without the empty ones a leading, doubled or trailing
// slash makes.
QStringList pathComponents(const QUrl &url) {
    return url.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// The text after the last dot of the last path component; none for a name starting with its
// only dot (".wwcs" is a hidden file, not an extension).
QString pathExtension(const QUrl &url) {
    const QStringList components = pathComponents(url);
    if (components.isEmpty()) {
        return {};
    }
    const QString &name = components.constLast();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0) {
        return {};
    }
    return name.mid(dot + 1);
}

} // namespace

bool isZerezozuFile(const QUrl &url) {
    return url.scheme() == QLatin1String("file") && pathExtension(url) == QLatin1String("wwcs");
}

bool isZerezozuLink(const QUrl &url) {
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("wheelwise") && scheme != QLatin1String("http") &&
        scheme != QLatin1String("https")) {
        return false;
    }
    if (url.host().isEmpty()) {
        return false;
    }
    return pathComponents(url).contains(QLatin1String("decisions"));
}

std::string zerezozuID(const QUrl &url) {
    const QStringList components = pathComponents(url);
    // ".../decisions/" names no decision: its last component is the folder itself.
    if (components.isEmpty() || components.constLast() == QLatin1String("decisions")) {
        return {};
    }
    return components.constLast().toStdString();
}

Region zerezozuRegion(const QUrl &url) {
    if (url.host().endsWith(QLatin1String(".cn"))) {
        return Region::cn;
    }
    if (queryValue(url, QStringLiteral("region")) == QStringLiteral("cn")) {
        return Region::cn;
    }
    return Region::global;
}

} // namespace URL
