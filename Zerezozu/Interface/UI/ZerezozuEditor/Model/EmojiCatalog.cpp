#include "Zerezozu/Interface/UI/ZerezozuEditor/Model/EmojiCatalog.h"

#include <QFile>
#include <QLocale>
#include <QQmlEngine>
#include <algorithm>

namespace {

bool prefersChinese() {
    return QLocale().language() == QLocale::Chinese;
}

} // namespace

std::vector<EmojiCatalog::Group> EmojiCatalog::parse(const QByteArray &text) {
    std::vector<Group> groups;
    for (const QByteArray &rawLine : text.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).remove(QLatin1Char('\r'));
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (line.startsWith(QLatin1Char('@'))) {
            if (fields.size() >= 2) {
                groups.push_back({fields[0].mid(1), fields[1], {}});
            }
            continue;
        }
        if (groups.empty() || fields.size() < 2 || fields[0].isEmpty()) {
            continue;
        }
        Entry entry{fields[0], fields[1], fields.value(2), {}};
        if (fields.size() > 3 && !fields[3].isEmpty()) {
            entry.keywords = fields[3].split(QLatin1Char('|'), Qt::SkipEmptyParts);
        }
        groups.back().entries.push_back(std::move(entry));
    }
    return groups;
}

const std::vector<EmojiCatalog::Group> &EmojiCatalog::catalog() {
    static const std::vector<Group> groups = [] {
        QFile file(QString::fromLatin1(listResource));
        return file.open(QIODevice::ReadOnly) ? parse(file.readAll()) : std::vector<Group>{};
    }();
    return groups;
}

QStringList EmojiCatalog::keywordFiles() {
    return {QStringLiteral(":/Emoji/keywords-en.tsv"), QStringLiteral(":/Emoji/keywords-zh.tsv")};
}

EmojiCatalog *EmojiCatalog::create(QQmlEngine *, QJSEngine *) {
    static EmojiCatalog *instance = [] {
        auto *catalogue = new EmojiCatalog();
        QQmlEngine::setObjectOwnership(catalogue, QQmlEngine::CppOwnership);
        return catalogue;
    }();
    return instance;
}

EmojiCatalog::EmojiCatalog(QObject *parent)
    : QObject(parent) {}

QString EmojiCatalog::title(const Group &group) {
    const QByteArray key = "emoji_group_" + group.id.toUtf8();
    const QString translated = qtTrId(key.constData());
    return translated == QString::fromUtf8(key) ? group.englishTitle : translated;
}

QVariantList EmojiCatalog::groupsList() const {
    QVariantList list;
    for (const Group &group : catalog()) {
        QStringList emoji;
        emoji.reserve(qsizetype(group.entries.size()));
        for (const Entry &entry : group.entries) {
            emoji.append(entry.emoji);
        }
        list.append(QVariantMap{{QStringLiteral("id"), group.id},
                                {QStringLiteral("title"), title(group)},
                                {QStringLiteral("emoji"), emoji}});
    }
    return list;
}

int EmojiCatalog::count() const {
    int total = 0;
    for (const Group &group : catalog()) {
        total += int(group.entries.size());
    }
    return total;
}

QStringList EmojiCatalog::search(const QString &text) const {
    const QString needle = text.trimmed().toCaseFolded();
    QStringList found;
    for (const Group &group : catalog()) {
        for (const Entry &entry : group.entries) {
            const bool matches =
                needle.isEmpty() || entry.englishName.toCaseFolded().contains(needle) ||
                entry.chineseName.contains(needle) ||
                std::any_of(entry.keywords.begin(), entry.keywords.end(),
                            [&](const QString &keyword) { return keyword.contains(needle); });
            if (matches) {
                found.append(entry.emoji);
            }
        }
    }
    return found;
}

QString EmojiCatalog::nameOf(const QString &emoji) const {
    for (const Group &group : catalog()) {
        for (const Entry &entry : group.entries) {
            if (entry.emoji == emoji) {
                return prefersChinese() && !entry.chineseName.isEmpty() ? entry.chineseName
                                                                        : entry.englishName;
            }
        }
    }
    return {};
}
