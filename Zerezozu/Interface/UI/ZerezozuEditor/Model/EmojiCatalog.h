#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <vector>

class QQmlEngine;
class QJSEngine;

// The emoji the picker offers, from the Unicode emoji list (fully qualified emoji without skin
// tone variants, in the list's order and groups), with their English and Chinese names and
// keywords for searching. Read once from the app's resources (":/Emoji/emoji-list.tsv", made by
// scripts/make-emoji-data.py). Main thread.
class EmojiCatalog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // One entry per group: {id, title (in the current language), emoji: [text, ...]}.
    Q_PROPERTY(QVariantList groups READ groupsList CONSTANT)
    Q_PROPERTY(int count READ count CONSTANT)

public:
    struct Entry {
        QString emoji;
        QString englishName;
        QString chineseName;
        // Keywords of both languages, lower case.
        QStringList keywords;
    };
    struct Group {
        // "smileys_emotion", "people_body", ...
        QString id;
        QString englishTitle;
        std::vector<Entry> entries;
    };

    static constexpr const char *listResource = ":/Emoji/emoji-list.tsv";

    // The catalogue from the resources (empty when they are missing).
    static const std::vector<Group> &catalog();
    // Reads the list's text: "@<group id><TAB><English title>" starts a group, then one line
    // "<emoji><TAB><English name><TAB><Chinese name><TAB><keywords separated by |>" per emoji.
    static std::vector<Group> parse(const QByteArray &text);
    // The keyword files of the suggestion model, English first.
    static QStringList keywordFiles();

    static EmojiCatalog *create(QQmlEngine *, QJSEngine *);
    explicit EmojiCatalog(QObject *parent = nullptr);

    QVariantList groupsList() const;
    int count() const;
    // The emoji whose names or keywords contain `text` (case-insensitive), in catalogue
    // order; every emoji for blank text.
    Q_INVOKABLE QStringList search(const QString &text) const;
    // The emoji's name in the current language ("" for one not in the catalogue).
    Q_INVOKABLE QString nameOf(const QString &emoji) const;
    // The group title in the current language.
    static QString title(const Group &group);
};
