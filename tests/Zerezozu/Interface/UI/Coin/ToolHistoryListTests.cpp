#include "Platform/Clipboard/RecordingClipboard.h"
#include "Zerezozu/Domain/Models/CoinSide.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/HistoryListModel.h"
#include "tests/Support/ModelCheck.h"
#include "tests/Zerezozu/Interface/UI/Number/NumberToolTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using ToolTest::Tools;

namespace {

std::vector<std::string> column(const HistoryListModel &model, int role) {
    std::vector<std::string> values;
    for (int row = 0; row < model.rowCount(); ++row) {
        values.push_back(model.data(model.index(row), role).toString().toStdString());
    }
    return values;
}

} // namespace

// The number and coin lists hold every record of their tool, newest first, a coin row with its
// face; copying a coin row gives the side's name; clearing removes that tool's records only.
TEST(ToolHistoryListTest, NumberAndCoinRows) {
    Tools tools;
    tools.history().insertAndSave(NumberHistory("7, 42, 3"));
    tools.time().advance(1);
    tools.history().insertAndSave(CoinHistory(CoinType::rome, CoinSide::tails));
    tools.time().advance(1);
    tools.history().insertAndSave(NumberHistory("5"));
    tools.history().insertAndSave(WheelHistory({.zerezozuID = "D", .result = "A"}));

    HistoryListModel numbers(tools.history());
    const ModelCheck numberCheck(&numbers);
    numbers.setKind(QStringLiteral("number"));
    EXPECT_EQ(column(numbers, HistoryListModel::DescriptionRole),
              (std::vector<std::string>{"5", "7, 42, 3"}));
    EXPECT_EQ(column(numbers, HistoryListModel::FaceImageRole), (std::vector<std::string>{"", ""}));

    HistoryListModel coins(tools.history());
    const ModelCheck coinCheck(&coins);
    coins.setKind(QStringLiteral("coin"));
    EXPECT_EQ(column(coins, HistoryListModel::FaceImageRole),
              (std::vector<std::string>{"coin_rome_tails"}));
    Platform::RecordingClipboard clipboard;
    coins.copy(0);
    EXPECT_EQ(clipboard.string(), localizedName(CoinSide::tails));

    numbers.clearAll();
    EXPECT_TRUE(numbers.isEmpty());
    EXPECT_EQ(coins.count(), 1) << "the coin's records stay";
    EXPECT_EQ(tools.records<WheelHistory>().size(), 1u);
}
