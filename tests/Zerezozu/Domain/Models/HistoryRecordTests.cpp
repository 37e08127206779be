/*
 * Checks the records kept for wheel, number and coin results: how a new one gets its id and times,
 * when two are equal, and what text they show. A new record makes its own id, while restored
 * builds one from given values. Equality goes by the id.
 */
#include "Zerezozu/Domain/Models/CoinHistory.h"
#include "Zerezozu/Domain/Models/NumberHistory.h"
#include "Zerezozu/Domain/Models/WheelHistory.h"
#include "Zerezozu/Domain/Models/ZerezozuHistory.h"
#include "ZerezozuCore/Date.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <unordered_set>
#include <vector>

using ZerezozuCore::Date;
using ZerezozuCore::ScopedNow;

// Checked while compiling, so a record type that stops meeting the concept fails here by name.
static_assert(ZerezozuHistory<WheelHistory>);
static_assert(ZerezozuHistory<NumberHistory>);
static_assert(ZerezozuHistory<CoinHistory>);

namespace {

// A clock that moves on a little at every reading, so separate readings can be told apart.
class SteppingClock {
public:
    Date operator()() {
        // Steps before it answers, so the first reading is 700000000.25 and the second
        // 700000000.5. Quarters are exact in a double, which lets the tests compare dates for
        // equality.
        m_seconds += 0.25;
        return Date::fromTimeIntervalSinceReferenceDate(m_seconds);
    }

private:
    double m_seconds = 700000000;
};

} // namespace

TEST(HistoryRecordTest, NewWheelRecordKeepsTheSpinsValues) {
    const ScopedNow clock{SteppingClock()};
    const WheelHistory record(
        {.zerezozuID = "Z-1", .result = "Pizza", .zerezozuName = "Lunch", .icon = "🍕"});
    EXPECT_EQ(record.id().size(), 36u);
    EXPECT_EQ(record.zerezozuID(), "Z-1");
    EXPECT_EQ(record.result(), "Pizza");
    EXPECT_EQ(record.zerezozuName(), "Lunch");
    EXPECT_EQ(record.icon(), "🍕");
    EXPECT_EQ(record.description(), QStringLiteral("Pizza"));
    EXPECT_EQ(record.createdAt(), Date::fromTimeIntervalSinceReferenceDate(700000000.25));
    EXPECT_EQ(record.updatedAt(), Date::fromTimeIntervalSinceReferenceDate(700000000.5))
        << "created and updated come from two readings of the clock";

    // An icon left out reads as std::nullopt, not as empty text.
    const WheelHistory noIcon({.zerezozuID = "Z-1", .result = "Soup", .zerezozuName = "Lunch"});
    EXPECT_EQ(noIcon.icon(), std::nullopt);
}

TEST(HistoryRecordTest, EveryRecordIsItsOwnIdentity) {
    const NumberHistory first("7");
    const NumberHistory second("7");
    EXPECT_NE(first.id(), second.id());
    EXPECT_NE(first, second) << "same values, different records";
    // The same id with another result is still equal, so the values play no part.
    EXPECT_EQ(first, NumberHistory::restored({.id = first.id(), .result = "other"}));

    const std::unordered_set<CoinHistory> coins = {CoinHistory(CoinType::rome, CoinSide::tails),
                                                   CoinHistory(CoinType::rome, CoinSide::tails)};
    // Both coins have the same design and side; a set that went by values would keep one.
    EXPECT_EQ(coins.size(), 2u);
}

TEST(HistoryRecordTest, NumberResultTextJoinsWithCommaAndSpace) {
    struct Case {
        std::vector<std::uint32_t> numbers;
        std::string text;
    };
    // Covers a single number without a separator, the largest 32-bit value, and an empty list,
    // which gives empty text.
    const Case cases[] = {
        {{7, 42, 3}, "7, 42, 3"},
        {{5}, "5"},
        {{0, 4294967295u}, "0, 4294967295"},
        {{}, ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(NumberHistory::resultText(c.numbers), c.text);
    }
    EXPECT_EQ(NumberHistory(NumberHistory::resultText(std::vector<std::uint32_t>{7, 42, 3}))
                  .description(),
              QStringLiteral("7, 42, 3"));
}

TEST(HistoryRecordTest, CoinRecordShowsTheSidesLocalizedName) {
    const CoinHistory record(CoinType::pirate, CoinSide::tails);
    EXPECT_EQ(record.coinType(), CoinType::pirate);
    EXPECT_EQ(record.result(), CoinSide::tails);
    EXPECT_EQ(record.description(), localizedName(CoinSide::tails));
    // Fields left out of restored fall back to panda and heads.
    EXPECT_EQ(CoinHistory::restored({}).coinType(), CoinType::panda);
    EXPECT_EQ(CoinHistory::restored({}).result(), CoinSide::heads);
}
