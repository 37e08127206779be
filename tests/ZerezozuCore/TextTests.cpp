/*
 * Exercises the Text functions for comparing, searching, splitting and normalising UTF-8 strings,
 * mainly through tables of inputs and expected answers. Comparison and search depend on the
 * current locale, which the fixture sets to en_US and single tests change. Two faster routes are
 * held against the plain functions: collation keys must order texts as localizedCompare does, and
 * a StandardSearch must answer as localizedStandardContains does. Other tests cover ill-formed
 * UTF-8 and calls from several threads.
 */
#include "ZerezozuCore/Locale.h"
#include "ZerezozuCore/Text.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace Text = ZerezozuCore::Text;
using ZerezozuCore::Locale;

namespace {

// Each test starts in en_US, so a test that switches the locale needn't put it back: the override
// is cleared afterwards.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override { Locale::setCurrentForTesting("en_US"); }
    void TearDown() override { Locale::setCurrentForTesting(std::nullopt); }
};

const std::string eAcute = "\u00E9";         // precomposed é
const std::string eCombining = "e\u0301";    // e + combining acute
const std::string invalidUtf8 = "a\xFF\xC3"; // stray byte, truncated sequence

// The expected value is the exact -1, 0 or 1 that localizedCompare returns, not merely its sign.
struct CompareCase {
    std::string a;
    std::string b;
    int expected;
};

TEST_F(TextTest, LocalizedCompareUsesTheCollatorNotBytes) {
    // The pair item 2 and item 10 is compared character by character, so 2 against 1 decides and
    // item 10 goes first.
    const CompareCase cases[] = {
        {"apple", "Banana", -1}, // bytes put 'B' before 'a'
        {"Banana", "apple", 1},
        {"a", "B", -1},
        {"a", "A", -1},    // case is only a tertiary difference
        {eAcute, "f", -1}, // bytes put U+00E9 after 'f'
        {"cafe", "caf" + eAcute, -1},
        {"item 2", "item 10", 1}, // no numeric ordering by default
        {"same", "same", 0},
        {"", "a", -1},
        {eAcute, eCombining, 0}, // canonically equivalent
    };
    for (const CompareCase &c : cases)
        EXPECT_EQ(Text::localizedCompare(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

// Keys stand in for the comparison when many texts are sorted: they must give its every answer.
TEST_F(TextTest, CollationKeysOrderAsTheCollatorCompares) {
    // std::string::compare promises just a sign, while localizedCompare gives exactly -1, 0 or 1,
    // so the first has to be reduced before the two can be compared.
    const auto sign = [](int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); };
    std::vector<CompareCase> cases = {
        {"apple", "Banana", -1},
        {"a", "A", -1},
        {eAcute, "f", -1},
        {"cafe", "caf" + eAcute, -1},
        {"item 2", "item 10", 1},
        {"same", "same", 0},
        {"", "a", -1},
        {"", "", 0},
        {eAcute, eCombining, 0},
        {"ab", "abc", -1},
        {invalidUtf8, invalidUtf8, 0},
        {"\xFF", "a", 1},
    };
    for (const std::string locale : {"en_US", "sv_SE", "de_DE"}) {
        // localizedCompare reads the current locale while collationKey is told its locale, so both
        // have to be given the same one for the comparison to mean anything.
        Locale::setCurrentForTesting(locale);
        const std::string identifier = Locale::current().canonicalIdentifier();
        for (const CompareCase &c : cases) {
            // The answer is asked of the collator in each locale; the expected column of the table
            // isn't read in this test.
            const int expected = Text::localizedCompare(c.a, c.b);
            EXPECT_EQ(sign(Text::collationKey(c.a, identifier)
                               .compare(Text::collationKey(c.b, identifier))),
                      expected)
                << locale << ": " << c.a << " vs " << c.b;
        }
    }
}

TEST_F(TextTest, CollationKeyCacheFollowsTheLocaleAndReset) {
    // The cache is const and still fills itself when asked for a key, so it can sit inside an
    // object that is otherwise read-only.
    const Text::CollationKeyCache cache;
    const auto key = [&](const std::string &text, const std::string &locale) {
        return *cache.key(text, Locale(locale).canonicalIdentifier());
    };
    // In English ä sorts with a and so before z, in Swedish after it. A key kept from the wrong
    // locale would fail one of the two checks.
    const std::string english = key("\u00E4", "en_US");
    EXPECT_LT(english, Text::collationKey("z", "en_US"));
    // Asked for another locale, the kept key is worked out again.
    EXPECT_GT(key("\u00E4", "sv_SE"), Text::collationKey("z", "sv_SE"));
    // Copies share what was worked out; a reset one forgets it.
    const Text::CollationKeyCache copy = cache;
    // The copy is given a different text and still returns the key of ä: for an unchanged locale
    // the text is not looked at. Whoever holds a cache therefore has to reset it when its text
    // changes.
    EXPECT_EQ(*copy.key("ignored: the key is kept", "sv_SE"), *cache.key("\u00E4", "sv_SE"));
    Text::CollationKeyCache renamed = copy;
    // After the reset the new text is used, although the locale is the same as before.
    renamed.reset();
    EXPECT_EQ(*renamed.key("b", "sv_SE"), Text::collationKey("b", "sv_SE"));
}

TEST_F(TextTest, LocalizedCompareFollowsTheCurrentLocale) {
    EXPECT_EQ(Text::localizedCompare("\u00E4", "z"), -1); // English: ä sorts with a
    Locale::setCurrentForTesting("sv_SE");
    EXPECT_EQ(Text::localizedCompare("\u00E4", "z"), 1); // Swedish: ä comes after z
    // Going back to English checks that a collator used earlier for Swedish doesn't linger.
    Locale::setCurrentForTesting("en_US");
    EXPECT_EQ(Text::localizedCompare("\u00E4", "z"), -1);
}

// Gives one pair of texts the answer of both searches. The standard one ignores case and accents,
// the other case alone, so a pair may pass the first and fail the second.
struct ContainsCase {
    std::string text;
    std::string other;
    bool standard;        // case- and diacritic-insensitive
    bool caseInsensitive; // case only
};

TEST_F(TextTest, ContainsTables) {
    // Matches have to cover whole characters. In the decomposed café the letter e is followed by a
    // combining accent, so the case-only search for cafe would end in the middle of a character
    // and fails, while the standard search ignores the accent. Folding may change the length too:
    // ß matches SS.
    const ContainsCase cases[] = {
        {"Caf" + eAcute, "cafe", true, false},
        {"CAFE", "cafe", true, true},
        {"CAF\u00C9", "caf" + eAcute, true, true},
        {"caf" + eCombining, "caf" + eAcute, true, true}, // decomposed text, precomposed search
        {"caf" + eAcute, "caf" + eCombining, true, true},
        {"caf" + eCombining, "cafe", true, false}, // "e" is not a whole character there
        {"Cafe", "caf" + eAcute, true, false},
        {"R\u00C9SUM\u00C9", "resume", true, false},
        {"Stra\u00DFe", "STRASSE", true, true},
        {"Pizza night", "NIGHT", true, true},
        {"Pizza night", "pizzas", false, false},
        {"a-b", "ab", false, false}, // punctuation counts
        {"", "a", false, false},
        {"anything", "", false, false}, // an empty search text is never contained
        {"", "", false, false},
    };
    for (const ContainsCase &c : cases) {
        EXPECT_EQ(Text::localizedStandardContains(c.text, c.other), c.standard)
            << "standard: " << c.text << " / " << c.other;
        EXPECT_EQ(Text::localizedCaseInsensitiveContains(c.text, c.other), c.caseInsensitive)
            << "case-insensitive: " << c.text << " / " << c.other;
    }
}

TEST_F(TextTest, CaseInsensitiveContainsFoldsTheTurkishIOnlyUnderTurkish) {
    // Dotted capital İ folds to i, and plain I to dotless ı, only in Turkish.
    EXPECT_FALSE(Text::localizedCaseInsensitiveContains("\u0130STANBUL", "istanbul"));
    EXPECT_FALSE(Text::localizedCaseInsensitiveContains("ISPARTA", "\u0131sparta"));
    Locale::setCurrentForTesting("tr_TR");
    EXPECT_TRUE(Text::localizedCaseInsensitiveContains("\u0130STANBUL", "istanbul"));
    EXPECT_TRUE(Text::localizedCaseInsensitiveContains("ISPARTA", "\u0131sparta"));
}

// The list of characters also gives the expected count, so characters and characterCount are held
// to the same division.
struct GraphemeCase {
    const char *name;
    std::string text;
    std::vector<std::string> characters;
};

TEST_F(TextTest, CharactersAreGraphemeClusters) {
    // Two code points, a hand and a skin tone modifier, that count as one character.
    const std::string thumbsUpMedium = "\U0001F44D\U0001F3FD";
    // Four people joined by three zero-width joiners: seven code points and 25 bytes, but one
    // character.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
    // A flag is a pair of regional indicators. Two flags in a row are four of them, which must be
    // split into pairs and not taken as one run.
    const std::string japanFlag = "\U0001F1EF\U0001F1F5";
    const GraphemeCase cases[] = {
        {"empty", "", {}},
        {"ascii", "abc", {"a", "b", "c"}},
        {"skin tone", thumbsUpMedium + "!", {thumbsUpMedium, "!"}},
        {"ZWJ family", family, {family}},
        {"flags", japanFlag + japanFlag, {japanFlag, japanFlag}},
        {"combining marks", "x" + eCombining + "\u0323y", {"x", eCombining + "\u0323", "y"}},
        {"CJK", "\u4F60\u597D", {"\u4F60", "\u597D"}},
        {"CRLF", "a\r\nb", {"a", "\r\n", "b"}},
        {"thinking face", "\U0001F914", {"\U0001F914"}},
    };
    for (const GraphemeCase &c : cases) {
        EXPECT_EQ(Text::characters(c.text), c.characters) << c.name;
        EXPECT_EQ(Text::characterCount(c.text), c.characters.size()) << c.name;
    }
}

TEST_F(TextTest, PrefixAndDropFirstCutBetweenCharacters) {
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    // Four characters: the family, a, the decomposed é and one CJK character. Cutting by bytes or
    // code points would split the first or the third.
    const std::string text = family + "a" + eCombining + "\u4E2D";
    EXPECT_EQ(Text::prefix(text, 0), "");
    EXPECT_EQ(Text::prefix(text, 1), family);
    EXPECT_EQ(Text::prefix(text, 3), family + "a" + eCombining);
    // A count beyond the end is no error: prefix then returns the whole text and dropFirst an
    // empty one.
    EXPECT_EQ(Text::prefix(text, 99), text);
    EXPECT_EQ(Text::dropFirst(text, 0), text);
    // Skips the family and the a; the e keeps its combining accent.
    EXPECT_EQ(Text::dropFirst(text, 2), eCombining + "\u4E2D");
    EXPECT_EQ(Text::dropFirst(text, 4), "");
    EXPECT_EQ(Text::dropFirst(text, 99), "");
    EXPECT_EQ(Text::prefix("3F2504E0-4F89", 6), "3F2504");
}

TEST_F(TextTest, NfcComposesAndComparesCanonically) {
    EXPECT_EQ(Text::nfc(eCombining), eAcute);
    EXPECT_EQ(Text::nfc("Ame\u0301lie"), "Am\u00E9lie");
    EXPECT_EQ(Text::nfc("\u212B"), "\u00C5"); // ANGSTROM SIGN is a singleton to Å
    // Compares the texts as if both were normalised, so neither needs to be composed beforehand.
    EXPECT_TRUE(Text::nfcEqual("caf" + eAcute, "caf" + eCombining));
    EXPECT_TRUE(Text::nfcEqual("", ""));
    EXPECT_FALSE(Text::nfcEqual("caf" + eAcute, "cafe"));
    EXPECT_FALSE(Text::nfcEqual("\uFB01", "fi")); // compatibility forms stay distinct
}

TEST_F(TextTest, IllFormedUtf8ReadsAsReplacementCharacters) {
    // FF can't begin a sequence and C3 lacks its second byte, so each becomes one U+FFFD and the
    // text has three characters.
    EXPECT_EQ(Text::characters(invalidUtf8), (std::vector<std::string>{"a", "\uFFFD", "\uFFFD"}));
    EXPECT_EQ(Text::characterCount(invalidUtf8), 3u);
    EXPECT_EQ(Text::nfc(invalidUtf8), "a\uFFFD\uFFFD");
    // The cut is made on the repaired text, so the result holds the replacement character and not
    // the stray byte.
    EXPECT_EQ(Text::prefix(invalidUtf8, 2), "a\uFFFD");
    EXPECT_EQ(Text::localizedCompare(invalidUtf8, invalidUtf8), 0);
    EXPECT_EQ(Text::localizedCompare("\xFF", "a"), 1);
    // The readable part of an ill-formed text can still be found, here a by A.
    EXPECT_TRUE(Text::localizedStandardContains(invalidUtf8, "A"));
    EXPECT_TRUE(Text::localizedCaseInsensitiveContains(invalidUtf8, "A"));
    EXPECT_FALSE(Text::localizedStandardContains("abc", "\xFF"));
}

TEST_F(TextTest, SharedCollatorsAreSafeAcrossThreads) {
    std::vector<std::thread> threads;
    // One counter for each thread. No two threads write the same element, so the counting needs no
    // lock.
    std::vector<int> failures(4, 0);
    for (std::size_t t = 0; t < failures.size(); ++t) {
        // The index is captured by value because the loop goes on changing t, the vector by
        // reference because its counts are read after the threads end.
        threads.emplace_back([&failures, t] {
            for (int i = 0; i < 300; ++i) {
                // Mixes comparison, search and character counting, so the threads use all three at
                // the same time. The last text is a thumbs-up with a skin tone followed by x, two
                // characters.
                if (Text::localizedCompare("apple", "Banana") != -1 ||
                    !Text::localizedStandardContains("Caf\u00E9", "cafe") ||
                    Text::characterCount("\U0001F44D\U0001F3FDx") != 2)
                    ++failures[t];
            }
        });
    }
    // Joining comes before the counters are read, and a std::thread destroyed while still joinable
    // would end the program.
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

} // namespace

namespace {

// The one-query search gives the same answers as the plain one, in locales whose collation
// treats some ASCII letters specially (Czech "ch", Danish "aa", Thai punctuation), and over many
// small ASCII texts.
TEST(TextStandardSearch, AnswersAsLocalizedStandardContains) {
    // The last entry is written as two adjacent literals because a hex escape takes in all the hex
    // digits after it: in one literal, a, b and c would become part of the escape.
    const std::vector<std::string> texts = {"Caf\u00E9 or tea?",
                                            "CAFE",
                                            "chata",
                                            "Chata",
                                            "haaret",
                                            "h\u00E5ret",
                                            "a-b",
                                            "ab",
                                            "item 01",
                                            "item 1",
                                            "Tab\there",
                                            "",
                                            "Option number 12",
                                            "x.y_z",
                                            "Stra\u00DFe",
                                            "cafe\u0301",
                                            "\xFF"
                                            "abc"};
    const std::vector<std::string> searches = {"cafe",   "caf", "c",       "h",  "ch", "aa",
                                               "\u00E5", "ab",  "-",       "1",  "01", " ",
                                               "n",      "x.Y", "STRASSE", "\t", "abc"};
    const std::string alphabet = "aAbcChH -.0_1";
    for (const char *locale : {"en_US", "cs_CZ", "da_DK", "th_TH", "tr_TR", "ja_JP", "C"}) {
        Locale::setCurrentForTesting(std::string(locale));
        for (const std::string &other : searches) {
            // One search object is used for all texts, so anything it keeps from one call to the
            // next is tested as well. It is built after the locale is set and anew for each
            // locale.
            Text::StandardSearch search(other);
            for (const std::string &text : texts) {
                EXPECT_EQ(search.isFoundIn(text), Text::localizedStandardContains(text, other))
                    << locale << ": " << text << " / " << other;
            }
        }
        // Every text of up to three characters of the alphabet against a few searches.
        for (const std::string other : {"c", "ch", "Ah", " -", "a", "01", "_1"}) {
            Text::StandardSearch search(other);
            std::string text;
            // The alphabet has 13 characters, so n runs through 13 * 13 * 13 = 2197 texts of three
            // characters. It is read as three base-13 digits, lowest first: n = 16 gives 3, 1, 0
            // and so the text cAa.
            for (std::size_t n = 0; n < alphabet.size() * alphabet.size() * alphabet.size(); ++n) {
                text = {alphabet[n % alphabet.size()],
                        alphabet[n / alphabet.size() % alphabet.size()],
                        alphabet[n / alphabet.size() / alphabet.size()]};
                // Stops at the first difference; the message names the locale, text and search,
                // which is enough to repeat it.
                ASSERT_EQ(search.isFoundIn(text), Text::localizedStandardContains(text, other))
                    << locale << ": " << text << " / " << other;
            }
        }
    }
    // No fixture is used here, so the locale override is cleared by hand.
    Locale::setCurrentForTesting(std::nullopt);
    EXPECT_FALSE(Text::StandardSearch("").isFoundIn("anything"));
    EXPECT_FALSE(Text::StandardSearch("a").isFoundIn(""));
}

} // namespace
