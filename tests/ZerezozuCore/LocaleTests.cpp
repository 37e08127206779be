/*
 * Checks how a Locale splits an identifier into language and script, and how it reduces them to a
 * short language tag. The first two tests build Locale values from literal names and compare what
 * the accessors return. The last one replaces the process-wide current locale, so it has to put
 * the old one back before it ends.
 */
#include "ZerezozuCore/Locale.h"

#include <gtest/gtest.h>

using ZerezozuCore::Locale;

namespace {

struct TagCase {
    const char *identifier;
    const char *languageTag;
};

TEST(LocaleTest, LanguageTagFollowsTheScriptRule) {
    const TagCase cases[] = {
        {"en_US", "en"},
        {"en-US", "en"},
        {"en", "en"},
        {"de", "de"},
        {"de_DE", "de"},
        {"fr_CA", "fr"},
        {"ja_JP", "ja"},
        {"sr_RS", "sr"},
        // A script written in the identifier is kept, in either spelling.
        {"sr_Latn_RS", "sr-Latn"},
        {"sr-Cyrl", "sr-Cyrl"},
        {"zh-Hant-TW", "zh-Hant"},
        {"zh_Hans_HK", "zh-Hans"},
        // Chinese without a script gets the likely one for its region.
        {"zh", "zh-Hans"},
        {"zh_CN", "zh-Hans"},
        {"zh_SG", "zh-Hans"},
        {"zh_TW", "zh-Hant"},
        {"zh_HK", "zh-Hant"},
        {"zh-TW", "zh-Hant"},
        // POSIX names.
        {"en_US.UTF-8", "en"},
        {"de_DE.UTF-8@euro", "de"},
        {"zh_TW.UTF-8", "zh-Hant"},
        {"C", "en"},
        {"C.UTF-8", "en"},
        {"POSIX", "en"},
        {"", "en"},
        {"und", "en"},
        {"1234", "en"},
    };
    for (const TagCase &c : cases)
        EXPECT_EQ(Locale(c.identifier).languageTag(), c.languageTag)
            << "identifier " << c.identifier;
}

TEST(LocaleTest, ReportsCodesAndKeepsTheIdentifier) {
    const Locale serbian("sr_Latn_RS");
    EXPECT_EQ(serbian.identifier(), "sr_Latn_RS");
    EXPECT_EQ(serbian.languageCode(), "sr");
    EXPECT_EQ(serbian.scriptCode(), "Latn");

    // The encoding suffix is dropped from the canonical form, while identifier() still returns the
    // text exactly as given.
    const Locale english("en_US.UTF-8");
    EXPECT_EQ(english.identifier(), "en_US.UTF-8");
    EXPECT_EQ(english.canonicalIdentifier(), "en_US");
    EXPECT_EQ(english.languageCode(), "en");
    EXPECT_EQ(english.scriptCode(), std::nullopt);

    // No script is written here, so it comes from the region: HK gives Hant, matching the zh-Hant
    // tag in the table above.
    EXPECT_EQ(Locale("zh_HK").scriptCode(), "Hant");

    // These names carry no language, so both codes are empty, even though languageTag() answers
    // "en" for the same three.
    for (const char *identifier : {"C", "POSIX", ""}) {
        const Locale posix(identifier);
        EXPECT_EQ(posix.languageCode(), std::nullopt) << identifier;
        EXPECT_EQ(posix.scriptCode(), std::nullopt) << identifier;
        EXPECT_EQ(posix.canonicalIdentifier(), "") << identifier;
    }
}

TEST(LocaleTest, CurrentCanBeSetForTestingAndRestored) {
    const std::string process = Locale::current().identifier();
    Locale::setCurrentForTesting("sr_Latn_RS");
    EXPECT_EQ(Locale::current().identifier(), "sr_Latn_RS");
    EXPECT_EQ(Locale::current().languageTag(), "sr-Latn");

    // Passing nullopt removes the override. The checks above are EXPECTs, which carry on after a
    // failure, so this line is still reached.
    Locale::setCurrentForTesting(std::nullopt);
    EXPECT_EQ(Locale::current().identifier(), process);
    // Whatever the process locale is, it yields a well-formed tag.
    EXPECT_FALSE(Locale::current().languageTag().empty());
}

} // namespace
