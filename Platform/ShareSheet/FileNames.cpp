#include "Platform/ShareSheet/FileNames.h"

#include <QTextBoundaryFinder>

namespace Platform::ShareSheet {

namespace {

bool isDropped(QChar character) {
    const QChar::Category category = character.category();
    if (category == QChar::Other_Control) {
        return true;
    }
    // Invisible format characters (a right-to-left override could disguise the extension),
    // except the joiner that emoji sequences are made of.
    return category == QChar::Other_Format && character.unicode() != 0x200D;
}

// The longest prefix of whole characters of `text` whose UTF-8 form fits `bytes`.
QString cutToBytes(const QString &text, int bytes) {
    if (text.toUtf8().size() <= bytes) {
        return text;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype cut = 0;
    for (qsizetype next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary()) {
        if (text.left(next).toUtf8().size() > bytes) {
            break;
        }
        cut = next;
    }
    return text.left(cut);
}

} // namespace

QString safeFileName(const QString &name, const QString &extension, const QString &fallback) {
    QString stem;
    stem.reserve(name.size());
    for (const QChar character : name) {
        if (character == u'/' || character == u'\\') {
            stem.append(u'-');
        } else if (!isDropped(character)) {
            stem.append(character);
        }
    }
    stem = stem.trimmed();
    while (stem.startsWith(u'.')) {
        stem.remove(0, 1);
    }
    stem = cutToBytes(stem, maximumFileNameStemBytes).trimmed();
    if (stem.isEmpty()) {
        stem = fallback;
    }
    return extension.isEmpty() ? stem : stem + u'.' + extension;
}

bool isPlainFileName(const QString &name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(u'/') && !name.contains(QChar(u'\0'));
}

} // namespace Platform::ShareSheet
