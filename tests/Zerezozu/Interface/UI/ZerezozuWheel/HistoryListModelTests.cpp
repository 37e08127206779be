/*
 * Checks the list model that shows one decision's stored results, with a virtual clock giving the
 * records their times. A test writes records through the fixture, points the model at decision
 * "D", then reads the rows back through the model's roles. Records of a second decision, "Other",
 * share the storage where filtering and deletion matter, so a model that reads or deletes too much
 * is noticed.
 */
#include "Platform/Clipboard/RecordingClipboard.h"
#include "Zerezozu/Domain/Managers/StorageManager.h"
#include "Zerezozu/Domain/Models/WheelHistory.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/HistoryListModel.h"
#include "tests/Support/ModelCheck.h"
#include "tests/Zerezozu/Interface/UI/ZerezozuWheel/WheelScreenTestSupport.h"

#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class HistoryListModelTest : public ::testing::Test {
protected:
    // createdAt is measured from the fixture's start and should not go down from one call to the
    // next. The clock moves by the difference only: writes at 1, 2 and 3 advance it by 1 each
    // time.
    void write(const std::string &zerezozuID, const std::string &result, double createdAt) {
        // Records are stamped with the (virtual) clock's now.
        stores.time().advance(createdAt - elapsed);
        elapsed = createdAt;
        stores.history().insertAndSave(WheelHistory(
            {.zerezozuID = zerezozuID, .result = result, .zerezozuName = "Lunch", .icon = "🍕"}));
    }

    std::vector<std::string> shown(const HistoryListModel &model) {
        std::vector<std::string> texts;
        for (int row = 0; row < model.rowCount(); ++row) {
            texts.push_back(model.data(model.index(row), HistoryListModel::DescriptionRole)
                                .toString()
                                .toStdString());
        }
        return texts;
    }

    // Counts in the storage itself, because the model shows a single decision and could not tell
    // whether the other's records survived.
    int othersLeft() {
        int count = 0;
        for (const WheelHistory &record : stores.records()) {
            count += record.zerezozuID() == "Other" ? 1 : 0;
        }
        return count;
    }

    WheelScreenTest::Stores stores;
    double elapsed = 0;
};

TEST_F(HistoryListModelTest, ListsThisDecisionNewestFirstAndFollowsWrites) {
    write("D", "A", 1);
    write("Other", "X", 2);
    write("D", "B", 3);
    HistoryListModel model(stores.history());
    const ModelCheck check(&model);
    EXPECT_TRUE(model.isEmpty()) << "no decision, no rows";
    model.setZerezozuID("D");
    EXPECT_EQ(shown(model), (std::vector<std::string>{"B", "A"}));
    EXPECT_FALSE(model.data(model.index(0), HistoryListModel::DateTextRole).toString().isEmpty());

    // This write comes after the model was filled, so the new row can only appear if the model
    // follows the storage.
    write("D", "C", 4);
    EXPECT_EQ(shown(model), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(model.count(), 3);
}

TEST_F(HistoryListModelTest, DatesAreTheAbbreviatedDateAndShortTimeOfTheAppsLanguage) {
    write("D", "A", 1);
    HistoryListModel model(stores.history());
    model.setZerezozuID("D");
    // A default-constructed QLocale holds the current default. The loop changes that default for
    // the whole process, so it is put back at the end; the checks inside are EXPECTs, which let
    // the test get that far.
    const QLocale saved;
    struct Case {
        const char *locale;
        const char *pattern;
    };
    for (const Case &testCase : {
             // "Dec 16, 2026 at 3:04 PM"
             Case{"en_US", "^[A-Z][a-z]{2} \\d{1,2}, \\d{4} at \\d{1,2}:\\d{2}[ \\x{202F}][AP]M$"},
             // "2026年12月16日 15:04"
             Case{"zh_CN", "^\\d{4}年\\d{1,2}月\\d{1,2}日 \\d{1,2}:\\d{2}$"},
         }) {
        QLocale::setDefault(QLocale(QString::fromLatin1(testCase.locale)));
        // The same model and row are read under both locales, so the text has to follow the
        // default locale at the time of reading.
        const QString text = model.data(model.index(0), HistoryListModel::DateTextRole).toString();
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8(testCase.pattern)).match(text).hasMatch())
            << testCase.locale << ": " << text.toStdString();
    }
    QLocale::setDefault(saved);
}

TEST_F(HistoryListModelTest, CopyPutsTheWholeTextOnThePasteboard) {
    // Long enough that a shortened display text would not compare equal.
    const std::string longText(300, 'x');
    write("D", longText, 1);
    HistoryListModel model(stores.history());
    model.setZerezozuID("D");
    Platform::RecordingClipboard clipboard;
    model.copy(0);
    model.copy(7); // no such row
    EXPECT_EQ(clipboard.written(), std::vector<QString>{QString::fromStdString(longText)});
}

TEST_F(HistoryListModelTest, DeleteAndClearRemoveOnlyThisDecisionsRecords) {
    write("D", "A", 1);
    write("Other", "X", 2);
    write("D", "B", 3);
    write("Other", "Y", 4);
    HistoryListModel model(stores.history());
    model.setZerezozuID("D");

    // Rows count in display order, so row 0 is "B", the newest. Once it is gone "A" moves up to
    // row 0, and the second call removes that.
    model.remove(0);
    EXPECT_EQ(shown(model), std::vector<std::string>{"A"});
    model.remove(0);
    EXPECT_TRUE(model.isEmpty());

    write("D", "C", 5);
    write("D", "E", 6);
    model.clearAll();
    EXPECT_TRUE(model.isEmpty());
    EXPECT_EQ(othersLeft(), 2);
}

TEST_F(HistoryListModelTest, WithoutSetUpStorageTheListIsEmptyAndDeletesNothing) {
    StorageManager unset(stores.history().defaultStoreFile());
    HistoryListModel model(unset);
    model.setZerezozuID("D");
    EXPECT_TRUE(model.isEmpty());
    // With no rows, both calls simply have to return; row 0 does not exist here.
    model.clearAll();
    model.remove(0);
}

} // namespace
