#include "Zerezozu/Interface/Resources/Strings.h"
#include "Zerezozu/Interface/Resources/Translations.h"
#include "Zerezozu/Interface/UI/Presentation/UIHelper.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QXmlStreamReader>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Leaves no translations installed, as the other tests expect.
class TranslationsTest : public ::testing::Test {
protected:
    ~TranslationsTest() override { Translations::remove(); }
};

// The keys of a translation source file of the app, each with whether it has plural forms.
QString sourceRoot() {
    return QDir::cleanPath(QStringLiteral(WHEELWISE_TEST_FIXTURES "/../.."));
}

std::map<std::string, bool> keysOf(const QString &fileName) {
    QFile file(QDir(sourceRoot())
                   .filePath(QStringLiteral("Zerezozu/Interface/Resources/i18n/") + fileName));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    std::map<std::string, bool> keys;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("message")) {
            const QXmlStreamAttributes attributes = xml.attributes();
            keys[attributes.value(QLatin1String("id")).toString().toStdString()] =
                attributes.value(QLatin1String("numerus")) == QLatin1String("yes");
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return keys;
}

// How a text takes its arguments: a count in "%n" (filled by the lookup itself), numbered
// places "%1", "%2"… (filled afterwards, by QString::arg()), and whether it has plural forms.
struct Placeholders {
    bool count = false;
    int numbered = 0;
    bool plural = false;

    bool operator==(const Placeholders &) const = default;
};

Placeholders placeholdersIn(const QString &text) {
    Placeholders found;
    static const QRegularExpression place(QStringLiteral("%L?(n|[1-9])"));
    for (const QRegularExpressionMatch &match : place.globalMatch(text)) {
        const QString which = match.captured(1);
        if (which == QLatin1String("n")) {
            found.count = true;
        } else {
            found.numbered = std::max(found.numbered, which.toInt());
        }
    }
    return found;
}

// The places of every text of a translation source file, over all its translations and plural
// forms (which must agree with each other).
std::map<std::string, Placeholders> placeholdersOf(const QString &fileName) {
    QFile file(QDir(sourceRoot())
                   .filePath(QStringLiteral("Zerezozu/Interface/Resources/i18n/") + fileName));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    std::map<std::string, Placeholders> texts;
    std::string id;
    bool plural = false;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        if (xml.name() == QLatin1String("message")) {
            id = xml.attributes().value(QLatin1String("id")).toString().toStdString();
            plural = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (xml.name() == QLatin1String("translation") && !plural) {
            Placeholders found = placeholdersIn(xml.readElementText());
            EXPECT_TRUE(!texts.contains(id) || texts[id] == found)
                << fileName.toStdString() << " " << id;
            texts[id] = found;
        } else if (xml.name() == QLatin1String("numerusform")) {
            Placeholders found = placeholdersIn(xml.readElementText());
            found.plural = true;
            EXPECT_TRUE(!texts.contains(id) || texts[id] == found)
                << fileName.toStdString() << " " << id << ": its plural forms differ";
            texts[id] = found;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts;
}

// One look-up of a text by its literal key in the app's sources: whether it passes a count,
// and how many arguments are filled into its result.
struct Lookup {
    QString where;
    std::string id;
    bool passesCount = false;
    int filled = 0;
};

// The end of the bracketed list that opens at `open` (the index of its "(").
qsizetype closingBracket(const QString &code, qsizetype open, int *topLevelCommas = nullptr) {
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = open; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (quoted) {
            if (c == QLatin1Char('\\')) {
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')') && --depth == 0) {
            return i;
        } else if (c == QLatin1Char(',') && depth == 1 && topLevelCommas) {
            ++*topLevelCommas;
        }
    }
    return -1;
}

std::vector<Lookup> lookupsIn(const QString &path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString code = QString::fromUtf8(file.readAll());
    // The helpers of Strings.cpp fill one, one and two arguments into the text they are given.
    static const QRegularExpression helper(
        QStringLiteral("\\b(counted|withText|withTexts)\\(\\s*$"));
    static const QRegularExpression lookup(QStringLiteral("\\b(?:qsTrId|qtTrId)\\(\\s*\"(\\w+)\""));
    static const QRegularExpression arg(QStringLiteral("^\\s*\\.arg\\("));
    std::vector<Lookup> found;
    for (const QRegularExpressionMatch &match : lookup.globalMatch(code)) {
        Lookup entry;
        const qsizetype line = code.left(match.capturedStart()).count(QLatin1Char('\n')) + 1;
        entry.where =
            QDir(sourceRoot()).relativeFilePath(path) + QLatin1Char(':') + QString::number(line);
        entry.id = match.captured(1).toStdString();
        const qsizetype open = code.indexOf(QLatin1Char('('), match.capturedStart());
        int commas = 0;
        qsizetype end = closingBracket(code, open, &commas);
        EXPECT_GE(end, 0) << entry.where.toStdString();
        entry.passesCount = commas > 0;
        const QString before = code.left(match.capturedStart()).right(40);
        if (const QRegularExpressionMatch wrapped = helper.match(before); wrapped.hasMatch()) {
            entry.filled = wrapped.captured(1) == QLatin1String("withTexts") ? 2 : 1;
        }
        // Chained .arg() calls, each filling as many places as it has arguments.
        while (end >= 0) {
            const QRegularExpressionMatch next = arg.match(code.mid(end + 1, 200));
            if (!next.hasMatch()) {
                break;
            }
            int argCommas = 0;
            end = closingBracket(code, end + next.capturedEnd(), &argCommas);
            entry.filled += argCommas + 1;
        }
        found.push_back(entry);
    }
    return found;
}

std::vector<Lookup> lookupsInSources() {
    std::vector<Lookup> all;
    for (const char *folder : {"Zerezozu", "Platform"}) {
        QDirIterator files(
            QDir(sourceRoot()).filePath(QLatin1String(folder)),
            {QStringLiteral("*.qml"), QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
            QDirIterator::Subdirectories);
        while (files.hasNext()) {
            for (Lookup &entry : lookupsIn(files.next())) {
                all.push_back(std::move(entry));
            }
        }
    }
    return all;
}

} // namespace

// Every text is filled the way its translations expect: a "%n" text (or one with plural
// forms) gets its count through the look-up, and a text with "%1"… gets exactly that many
// arguments afterwards. A count handed to the look-up fills "%n" only, so "%1 options" with a
// count and no .arg() shows "%1 options".
TEST_F(TranslationsTest, EveryLookUpFillsItsTextTheWayItsTranslationsExpect) {
    const std::map<std::string, Placeholders> english =
        placeholdersOf(QStringLiteral("wheelwise_en.ts"));
    const std::map<std::string, Placeholders> chinese =
        placeholdersOf(QStringLiteral("wheelwise_zh_CN.ts"));
    ASSERT_FALSE(english.empty());
    for (const auto &[id, places] : english) {
        const auto other = chinese.find(id);
        ASSERT_NE(other, chinese.end()) << id;
        EXPECT_EQ(other->second, places) << id << ": English and Chinese take other arguments";
    }

    const std::vector<Lookup> lookups = lookupsInSources();
    ASSERT_GT(lookups.size(), 100u) << "the sources were found";
    std::set<std::string> checked;
    for (const Lookup &lookup : lookups) {
        const auto text = english.find(lookup.id);
        if (text == english.end()) {
            continue; // a missing key is another test's matter
        }
        SCOPED_TRACE(lookup.where.toStdString() + " " + lookup.id);
        const Placeholders &places = text->second;
        EXPECT_EQ(lookup.passesCount, places.count || places.plural)
            << (lookup.passesCount ? "passes a count the text has no use for"
                                   : "needs a count for %n or its plural form");
        EXPECT_EQ(lookup.filled, places.numbered) << "fills the wrong number of %1… places";
        if (places.count || places.plural || places.numbered > 0) {
            checked.insert(lookup.id);
        }
    }
    EXPECT_TRUE(checked.contains("zerezozu_option_count"));
    EXPECT_TRUE(checked.contains("common_search_no_results"));
}

TEST_F(TranslationsTest, KeysShowTheTextOfTheLanguageWithEnglishUnderneath) {
    EXPECT_EQ(qtTrId("common_ok"), QStringLiteral("common_ok")) << "no texts: the key shows";

    EXPECT_TRUE(Translations::install(QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_EQ(qtTrId("common_ok"), QStringLiteral("OK"));
    EXPECT_EQ(qtTrId("error_title"), QStringLiteral("Error"));
    EXPECT_EQ(qtTrId("no_such_key"), QStringLiteral("no_such_key"));

    EXPECT_TRUE(Translations::install(QLocale(QLocale::Chinese, QLocale::China)));
    EXPECT_EQ(qtTrId("common_ok"), QStringLiteral("好"));
    EXPECT_EQ(qtTrId("error_title"), QStringLiteral("错误"));
    EXPECT_EQ(qtTrId("no_such_key"), QStringLiteral("no_such_key"));

    EXPECT_FALSE(Translations::install(QLocale(QLocale::German, QLocale::Germany)))
        << "no German texts";
    EXPECT_EQ(qtTrId("common_ok"), QStringLiteral("OK")) << "English stands in";
}

// A session that names no language (LANG=C.UTF-8) gets English dates and texts, not the bare
// root pattern ("2026 M12 18 03:42"); a session with a language keeps it.
TEST_F(TranslationsTest, ASessionWithoutALanguageUsesEnglish) {
    for (const char *name : {"C", "POSIX", "C.UTF-8"}) {
        EXPECT_EQ(Translations::appLocale(QLocale(QString::fromLatin1(name))),
                  QLocale(QLocale::English, QLocale::UnitedStates))
            << name;
    }
    EXPECT_EQ(Translations::appLocale(QLocale(QLocale::Chinese, QLocale::China)),
              QLocale(QLocale::Chinese, QLocale::China));
    EXPECT_EQ(Translations::appLocale(QLocale(QLocale::German, QLocale::Switzerland)),
              QLocale(QLocale::German, QLocale::Switzerland));

    const QLocale before;
    const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
    QLocale::setDefault(Translations::appLocale(QLocale::c()));
    // 2026-12-18 12:00 UTC: the same day in every time zone but the farthest ones.
    const QString shown =
        UIHelper::dateTimeText(ZerezozuCore::Date::fromTimeIntervalSince1970(1797595200));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Dec 1"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("2026"))) << shown.toStdString();
}

TEST_F(TranslationsTest, EveryKeyHasAnEnglishAndAChineseText) {
    const std::map<std::string, bool> english = keysOf(QStringLiteral("wheelwise_en.ts"));
    const std::map<std::string, bool> chinese = keysOf(QStringLiteral("wheelwise_zh_CN.ts"));
    ASSERT_FALSE(english.empty());
    EXPECT_EQ(english, chinese);

    // The coin designs' and two share channels' keys are their English names: there only the
    // Chinese text differs. (Channels named alike in both, as "QQ", have no entry at all.)
    const std::set<std::string> namedInEnglish = {"Classic",  "Ancient Square", "Roman",
                                                  "Voyage",   "Silver Legacy",  "Spade",
                                                  "Messages", "Qzone"};
    for (const QLocale &locale : {QLocale(QLocale::English), QLocale(QLocale::Chinese)}) {
        Translations::install(locale);
        for (const auto &[key, counted] : english) {
            if (locale.language() == QLocale::English && namedInEnglish.contains(key)) {
                continue;
            }
            for (const int count :
                 counted ? std::initializer_list<int>{1, 2} : std::initializer_list<int>{-1}) {
                EXPECT_NE(qtTrId(key.c_str(), count).toStdString(), key)
                    << locale.name().toStdString() << " " << count;
            }
        }
    }
}

TEST_F(TranslationsTest, TextsWithArgumentsFillThemIn) {
    struct Case {
        std::function<QString()> text;
        QString english;
        QString chinese;
        QString untranslated;
    };
    const QString terms = QStringLiteral("Terms of Use");
    const QString privacy = QStringLiteral("Privacy Policy");
    const Case cases[] = {
        {[] { return Strings::zerezozuOptionCount(1); }, "1 option", "1 个选项", "1"},
        {[] { return Strings::zerezozuOptionCount(12); }, "12 options", "12 个选项", "12"},
        {[] { return Strings::zerezozuOptionCount(0); }, "0 options", "0 个选项", "0"},
        {[] { return Strings::zerezozuOptionCount(5'000'000'000); }, "5000000000 options",
         "5000000000 个选项", "5000000000"},
        {[] { return Strings::importUserDataNDuplicatedWheels(3); }, "3 wheels already exist",
         "有 3 个转盘已存在", "3"},
        {[] { return Strings::zerezozuOptionRemovedDuplicated(1); }, "Removed 1 duplicate option",
         "已移除 1 个重复选项", "1"},
        {[] { return Strings::touchEnableTapMode(5); },
         "The screen can follow at most 5 fingers at once. Turn on tap mode in the options to add "
         "players by tapping.",
         "屏幕最多同时识别 5 根手指。可在选项中开启点击模式，轻点添加玩家。", "5"},
        {[] { return Strings::syncStatusFailedWithError(QStringLiteral("No network (%1)")); },
         "Sync failed: No network (%1)", "同步失败：No network (%1)", "No network (%1)"},
        {[&] { return Strings::loginAgreeTermsAndPrivacy(terms, privacy); },
         "I have read and agree to the Terms of Use and the Privacy Policy",
         "我已阅读并同意Terms of Use和Privacy Policy", "Terms of UsePrivacy Policy"},
    };
    for (const Case &c : cases) {
        Translations::remove();
        EXPECT_EQ(c.text(), c.untranslated) << "a missing text shows its arguments alone";
        Translations::install(QLocale(QLocale::English));
        EXPECT_EQ(c.text(), c.english);
        Translations::install(QLocale(QLocale::Chinese, QLocale::China));
        EXPECT_EQ(c.text(), c.chinese);
    }
}
