/*
 * Checks that random values come from a replaceable current source and that the helpers built on
 * it give exact results. A scripted source is passed in directly or installed by a scope object,
 * so that a bounded draw, a shuffle or a UUID has one known answer. The system source has no known
 * answer and is judged by counts instead. The installed source is shared state, so the scopes sit
 * in blocks and end before the previous source is expected back.
 */
#include "ScriptedRandomSource.h"
#include "ZerezozuCore/SecureRandom.h"
#include "ZerezozuCore/Uuid.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <stdexcept>

using namespace ZerezozuCore;
using ZerezozuCore::Testing::ScriptedRandomSource;

namespace {

TEST(SecureRandomTest, ScopedSourceReplacesTheCurrentOneAndNests) {
    EXPECT_EQ(&currentRandomSource(), &systemRandomSource());
    ScriptedRandomSource outer({1});
    {
        const ScopedRandomSource outerScope(outer);
        EXPECT_EQ(&currentRandomSource(), &outer);
        ScriptedRandomSource inner({2});
        {
            const ScopedRandomSource innerScope(inner);
            EXPECT_EQ(&currentRandomSource(), &inner);
            // The outer script still holds its 1 unread here, so reading 1 after this scope ends
            // shows that the inner draw took nothing from it.
            EXPECT_EQ(currentRandomSource().nextUInt64(), 2u);
        }
        EXPECT_EQ(&currentRandomSource(), &outer);
        EXPECT_EQ(randomBelow(8), 1u); // the default argument reads the installed source
    }
    EXPECT_EQ(&currentRandomSource(), &systemRandomSource());
}

TEST(SecureRandomTest, NextUInt64ReadsTheFirstByteAsLeastSignificant) {
    // Fills the buffer with 1, 2, 3 and so on, so each byte of the result tells its position: 01
    // must end up lowest and 08 highest.
    struct CountingSource : RandomSource {
        void fill(std::span<std::uint8_t> bytes) override {
            for (std::size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = static_cast<std::uint8_t>(i + 1);
        }
    } source;
    EXPECT_EQ(source.nextUInt64(), 0x0807060504030201u);
}

TEST(SecureRandomTest, SystemSourceFillsLargeBuffers) {
    // More than getrandom hands out in one call without blocking guarantees.
    std::vector<std::uint8_t> bytes(4096, 0);
    systemRandomSource().fill(bytes);
    // The buffer starts as zeros, so a part left unfilled shows up in this count: with only the
    // first 256 bytes written, at least 3840 zeros would remain.
    const auto zeros = std::count(bytes.begin(), bytes.end(), std::uint8_t{0});
    EXPECT_LT(zeros, 100); // about 16 expected
    EXPECT_NE(systemRandomSource().nextUInt64(), systemRandomSource().nextUInt64());
}

TEST(SecureRandomTest, RandomBelowStaysBelowItsBoundAndCoversIt) {
    // A bound of 1 leaves 0 as the single result, while 2^63 + 1 makes nearly half of all 64-bit
    // values be drawn again.
    for (std::uint64_t bound : {1ull, 2ull, 3ull, 7ull, 1000ull, (1ull << 63) + 1, ~0ull}) {
        for (int i = 0; i < 200; ++i)
            ASSERT_LT(randomBelow(bound), bound) << "bound " << bound;
    }

    std::array<int, 3> counts{};
    const int draws = 30000;
    for (int i = 0; i < draws; ++i)
        ++counts[randomBelow(3)];
    for (int count : counts) { // expected 10000, standard deviation about 82
        EXPECT_GT(count, 9400);
        EXPECT_LT(count, 10600);
    }
}

TEST(SecureRandomTest, RandomBelowRedrawsTheBiasedStretch) {
    // With a bound of 2^63 + 1, plain modulo would map both 5 and 2^63 + 6 to 5. The values
    // below 2^64 mod bound = 2^63 - 1 are drawn again.
    const std::uint64_t bound = (1ull << 63) + 1;
    // The 5 lies below 2^63 - 1 and is dropped. The second word is the bound plus 7, which gives
    // 7, and no bytes are left because both words were used.
    ScriptedRandomSource source({5, (1ull << 63) + 1 + 7});
    EXPECT_EQ(randomBelow(bound, source), 7u);
    EXPECT_EQ(source.bytesLeft(), 0u);

    // A power of two has no biased stretch: every value is used.
    ScriptedRandomSource direct({0, 13});
    EXPECT_EQ(randomBelow(8, direct), 0u);
    EXPECT_EQ(randomBelow(8, direct), 5u);

    EXPECT_THROW(randomBelow(0, direct), std::invalid_argument);
}

TEST(SecureRandomTest, ShuffleIsAPermutationDrivenByTheSource) {
    std::vector<int> items{1, 2, 3, 4};
    // Fisher–Yates from the back: swap [3] with [0], then [2] with [2], then [1] with [0].
    ScriptedRandomSource source({0, 2, 0});
    // The bounds go 4, 3, 2, and the list becomes 4 2 3 1, stays so, then becomes 2 4 3 1.
    shuffle(items, source);
    EXPECT_EQ(items, (std::vector<int>{2, 4, 3, 1}));
    EXPECT_EQ(source.bytesLeft(), 0u);

    std::vector<int> many(200);
    for (int i = 0; i < 200; ++i)
        many[static_cast<std::size_t>(i)] = i;
    std::vector<int> shuffled = many;
    shuffle(shuffled);
    EXPECT_NE(shuffled, many); // 1 in 200! to fail
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, many);

    // The script is used up by now, so it has nothing to give if an empty list asked for a draw.
    std::vector<int> empty;
    shuffle(empty, source); // draws nothing
}

TEST(UuidTest, IsCanonicalUpperCaseVersion4) {
    const std::regex form("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string uuid = makeUuidString();
        ASSERT_EQ(uuid.size(), 36u);
        ASSERT_TRUE(std::regex_match(uuid, form)) << uuid;
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(UuidTest, TakesItsBytesFromTheCurrentSource) {
    // Two words make the 16 bytes of one UUID. The version digit becomes 4 in both cases, and the
    // variant digit keeps its low two bits: F becomes B, and 0 becomes 8.
    ScriptedRandomSource ones({~0ull, ~0ull});
    ScriptedRandomSource zeros({0, 0});
    {
        const ScopedRandomSource scope(ones);
        EXPECT_EQ(makeUuidString(), "FFFFFFFF-FFFF-4FFF-BFFF-FFFFFFFFFFFF");
    }
    {
        const ScopedRandomSource scope(zeros);
        EXPECT_EQ(makeUuidString(), "00000000-0000-4000-8000-000000000000");
    }
}

} // namespace
