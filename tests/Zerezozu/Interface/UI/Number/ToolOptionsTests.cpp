#include "Zerezozu/Interface/UI/Coin/CoinOptionViewModel.h"
#include "Zerezozu/Interface/UI/Number/NumberOptionViewModel.h"
#include "ZerezozuCore/JsonCoding.h"
#include "tests/Zerezozu/Interface/UI/Number/NumberToolTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using ToolTest::Tools;

namespace {

std::string stored(Tools &tools) {
    return ZerezozuCore::JsonEncoder{}.encode(tools.preferences().storedPreference());
}

} // namespace

// Each change writes its one field into the stored preference at once; every other field stays
// as it was stored (another setting changed beforehand is kept).
TEST(ToolOptionsTest, OptionsAreWrittenFieldByField) {
    struct Case {
        const char *name;
        std::function<void(NumberOptionViewModel &, CoinOptionViewModel &)> change;
        std::function<void(Preference &)> expected;
    };
    const std::vector<Case> cases = {
        {"sort on", [](auto &number, auto &) { number.setSortNumbers(true); },
         [](Preference &p) { p.setSortNumbers(true); }},
        {"one step up", [](auto &number, auto &) { number.setAnimationDuration(5); },
         [](Preference &p) { p.setNumberAnimationDuration(5.0); }},
        {"zero is a duration", [](auto &number, auto &) { number.setAnimationDuration(0); },
         [](Preference &p) { p.setNumberAnimationDuration(0.0); }},
        {"no higher than 30", [](auto &number, auto &) { number.setAnimationDuration(31); },
         [](Preference &p) { p.setNumberAnimationDuration(30.0); }},
        {"a design", [](auto &, auto &coin) { coin.select(QStringLiteral("chip")); },
         [](Preference &p) { p.setCoinType(CoinType::chip); }},
        {"no such design", [](auto &, auto &coin) { coin.select(QStringLiteral("nickel")); },
         [](Preference &) {}},
    };
    for (const Case &c : cases) {
        Tools tools;
        tools.changePreference([](Preference &p) { p.setSpeakResult(true); });
        Preference expected = tools.preferences().storedPreference();
        c.expected(expected);
        NumberOptionViewModel number;
        number.setPreferenceStore(&tools.preferences());
        CoinOptionViewModel coin;
        coin.setPreferenceStore(&tools.preferences());
        c.change(number, coin);
        EXPECT_EQ(stored(tools), ZerezozuCore::JsonEncoder{}.encode(expected)) << c.name;
    }
}

TEST(ToolOptionsTest, RowsShowThePublishedPreference) {
    Tools tools;
    NumberOptionViewModel number;
    number.setPreferenceStore(&tools.preferences());
    EXPECT_EQ(number.animationDurationText(), QStringLiteral("4s"));
    EXPECT_FALSE(number.sortNumbers());
    tools.changePreference([](Preference &p) {
        p.setNumberAnimationDuration(7.9);
        p.setCoinType(CoinType::rome);
    });
    EXPECT_EQ(number.animationDuration(), 7) << "truncated";
    CoinOptionViewModel coin;
    coin.setPreferenceStore(&tools.preferences());
    EXPECT_EQ(coin.coinType(), QStringLiteral("rome"));
    EXPECT_EQ(CoinOptionViewModel::coins(),
              QStringList({"panda", "chinese", "rome", "pirate", "constantine", "chip"}));
}
