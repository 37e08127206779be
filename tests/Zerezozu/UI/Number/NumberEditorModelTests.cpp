/*
 * Checks the rules behind the number editor: reading typed text as an unsigned 32-bit number,
 * marking a bad range or count, and deciding what Cancel and Save do. Parsing goes through the
 * static editField. The other tests start a working copy with begin, then read its state or count
 * its signals.
 */
#include "Zerezozu/UI/Number/NumberEditorModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <vector>

// A numeric field's text after an edit, and its number: digits are kept, another script's
// digits and values past 32 bits read as 0, and the text follows the number when it changed.
TEST(NumberEditorModelTest, FieldParsing) {
    struct Case {
        QString typed;
        std::uint32_t before;
        std::uint32_t number;
        QString shown;
    };
    // "12ab" gives 12 both times: coming from 5 the text is rewritten to "12", coming from 12 it
    // stays as typed. Likewise an empty field shows "0" after 7 but stays empty after 0.
    // 4294967295 is the largest value taken; one more digit gives 0, with no wrapping or clamping.
    const std::vector<Case> cases = {
        {QString(), 7, 0, QStringLiteral("0")},
        {QString(), 0, 0, QString()},
        {QStringLiteral("0"), 0, 0, QStringLiteral("0")},
        {QStringLiteral("00"), 0, 0, QStringLiteral("00")},
        {QStringLiteral("007"), 0, 7, QStringLiteral("7")},
        {QStringLiteral("12ab"), 5, 12, QStringLiteral("12")},
        {QStringLiteral("12ab"), 12, 12, QStringLiteral("12ab")},
        {QStringLiteral("4294967295"), 1, 4294967295u, QStringLiteral("4294967295")},
        {QStringLiteral("42949672950"), 429496729, 0, QStringLiteral("0")},
        {QString::fromUtf8("\u0663"), 3, 0, QStringLiteral("0")},
        {QString::fromUtf8("1\u00B2"), 3, 0, QStringLiteral("0")},
    };
    for (const Case &c : cases) {
        const NumberEditorModel::FieldEdit edit = NumberEditorModel::editField(c.typed, c.before);
        EXPECT_EQ(edit.number, c.number) << c.typed.toStdString() << " from " << c.before;
        EXPECT_EQ(edit.text, c.shown) << c.typed.toStdString() << " from " << c.before;
    }
}

// The error marks and Save for a working copy.
TEST(NumberEditorModelTest, MarksAndLimits) {
    struct Case {
        const char *name;
        qint64 low, high, count;
        bool allowRepeat;
        bool highInvalid, countInvalid, canSave, repeatRow;
    };
    // A count outside 1 to 100 is marked before the range is looked at, so 10 to 5 with count 0
    // marks the count alone. Without repeats, 1 to 3 offers three values, too few for 5. The full
    // range has 4294967296 values, which would wrap to 0 in 32 bits. The repeat row shows for
    // counts above 1, valid or not.
    const std::vector<Case> cases = {
        {"default", 1, 100, 1, true, false, false, true, false},
        {"count 0", 1, 100, 0, true, false, true, false, false},
        {"count 101", 1, 100, 101, true, false, true, false, true},
        {"reversed range", 10, 5, 3, true, true, false, false, true},
        {"reversed range, count 0", 10, 5, 0, true, false, true, false, false},
        {"too few without repeats", 1, 3, 5, false, false, true, false, true},
        {"too few with repeats", 1, 3, 5, true, false, false, true, true},
        {"full range without repeats", 0, 4294967295LL, 100, false, false, false, true, true},
    };
    for (const Case &c : cases) {
        NumberEditorModel model;
        model.begin(c.low, c.high, c.count, c.allowRepeat);
        EXPECT_EQ(model.highBoundInvalid(), c.highInvalid) << c.name;
        EXPECT_EQ(model.countInvalid(), c.countInvalid) << c.name;
        EXPECT_EQ(model.canSave(), c.canSave) << c.name;
        EXPECT_EQ(model.showsRepeatRow(), c.repeatRow) << c.name;
    }
}

TEST(NumberEditorModelTest, CancelAsksOnlyWithChangesAndSaveOnlyWhenValid) {
    NumberEditorModel model;
    model.begin(1, 100, 1, true);
    // The spies start after begin, so they count only what the calls below cause.
    QSignalSpy close(&model, &NumberEditorModel::closeRequested);
    QSignalSpy confirm(&model, &NumberEditorModel::confirmationRequested);
    QSignalSpy saved(&model, &NumberEditorModel::saved);

    model.setCount(5);
    model.setCount(1);
    EXPECT_FALSE(model.hasChanges()) << "changed and changed back";
    model.cancel();
    EXPECT_EQ(close.count(), 1);
    EXPECT_EQ(confirm.count(), 0);

    model.setCount(0);
    // The copy now differs from its start, so Cancel asks first. It also leaves the copy open, and
    // the edits below carry on with it.
    model.cancel();
    EXPECT_EQ(confirm.count(), 1);
    model.save();
    EXPECT_EQ(saved.count(), 0) << "an invalid copy is not saved";
    // Goes through the text path, with the field chosen by name; 3 makes the copy valid again, so
    // the next save passes.
    model.editText(QStringLiteral("count"), QStringLiteral("3"));
    EXPECT_EQ(model.count(), 3);
    model.save();
    EXPECT_EQ(saved.count(), 1);
}
