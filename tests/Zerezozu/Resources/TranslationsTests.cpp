#include "Zerezozu/Resources/Strings.h"
#include "Zerezozu/Resources/Translations.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <string>

namespace {

// Leaves no translations installed, as the other tests expect.
class TranslationsTest : public ::testing::Test {
protected:
    ~TranslationsTest() override { Translations::remove(); }
};

// The keys of a translation source file of the app, each with whether it has plural forms.
std::map<std::string, bool> keysOf(const QString &fileName) {
    QFile file(QDir(QStringLiteral(WHEELWISE_TEST_FIXTURES))
                   .filePath(QStringLiteral("../../Zerezozu/Resources/i18n/") + fileName));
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

} // namespace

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

TEST_F(TranslationsTest, EveryKeyHasAnEnglishAndAChineseText) {
    const std::map<std::string, bool> english = keysOf(QStringLiteral("wheelwise_en.ts"));
    const std::map<std::string, bool> chinese = keysOf(QStringLiteral("wheelwise_zh_CN.ts"));
    ASSERT_FALSE(english.empty());
    EXPECT_EQ(english, chinese);

    for (const QLocale &locale : {QLocale(QLocale::English), QLocale(QLocale::Chinese)}) {
        Translations::install(locale);
        for (const auto &[key, counted] : english) {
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
