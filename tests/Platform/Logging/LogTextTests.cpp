#include "Platform/Logging/LogText.h"

#include <gtest/gtest.h>
#include <string>

using namespace std::string_literals;
using Platform::Logging::makeOneLine;

TEST(LogText, ControlCharactersBecomeEscapesAndEverythingElseStays) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain text, \\n as typed, \"quotes\", 💣 and 汉字",
         "plain text, \\n as typed, \"quotes\", 💣 and 汉字"},
        {"", ""},
        {"abc\n2026-05-01 [error] 💣 [Forged] injected",
         "abc\\n2026-05-01 [error] 💣 [Forged] injected"},
        {"a\r\nb\tc", "a\\r\\nb\\tc"},
        {"nul\0end"s, "nul\\x00end"},
        {"\x1b[2Jcleared\x7f", "\\x1B[2Jcleared\\x7F"},
        // C1 controls (NEL among them) and the Unicode line and paragraph separators.
        {"next\xc2\x85line \xc2\x9b", "next\\u0085line \\u009B"},
        {"a\xe2\x80\xa8"
         "b\xe2\x80\xa9"
         "c",
         "a\\u2028b\\u2029c"},
        // Their neighbours are plain text: U+00A0, U+2027, U+202A; a cut-off sequence stays.
        {"\xc2\xa0\xe2\x80\xa7\xe2\x80\xaa\xc2", "\xc2\xa0\xe2\x80\xa7\xe2\x80\xaa\xc2"},
        {"\n", "\\n"},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(::testing::PrintToString(text));
        std::string line = text;
        makeOneLine(line);
        EXPECT_EQ(line, expected);
    }
}
