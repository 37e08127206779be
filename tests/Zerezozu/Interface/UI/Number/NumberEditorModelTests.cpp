#include "Zerezozu/Interface/Resources/Translations.h"
#include "Zerezozu/Interface/UI/Number/NumberEditorModel.h"

#include <QLocale>
#include <QScopeGuard>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <vector>

// A numeric field's text after an edit, and its number: digits are kept, another script's
// digits and values past 32 bits read as 0, and the text follows the number when it changed,
// unless it is above the largest number.
TEST(NumberEditorModelTest, FieldParsing) {
    struct Case {
        QString typed;
        std::uint32_t before;
        std::uint32_t number;
        QString shown;
    };
    const std::vector<Case> cases = {
        {QString(), 7, 0, QStringLiteral("0")},
        {QString(), 0, 0, QString()},
        {QStringLiteral("0"), 0, 0, QStringLiteral("0")},
        {QStringLiteral("00"), 0, 0, QStringLiteral("00")},
        {QStringLiteral("007"), 0, 7, QStringLiteral("7")},
        {QStringLiteral("12ab"), 5, 12, QStringLiteral("12")},
        {QStringLiteral("12ab"), 12, 12, QStringLiteral("12ab")},
        {QStringLiteral("4294967295"), 1, 4294967295u, QStringLiteral("4294967295")},
        // Above the largest number: the text stays as typed (the field is marked).
        {QStringLiteral("42949672950"), 429496729, 0, QStringLiteral("42949672950")},
        {QStringLiteral("4294967296"), 0, 0, QStringLiteral("4294967296")},
        {QString::fromUtf8("\u0663"), 3, 0, QStringLiteral("0")},
        {QString::fromUtf8("1\u00B2"), 3, 0, QStringLiteral("0")},
    };
    for (const Case &c : cases) {
        const NumberEditorModel::FieldEdit edit = NumberEditorModel::editField(c.typed, c.before);
        EXPECT_EQ(edit.number, c.number) << c.typed.toStdString() << " from " << c.before;
        EXPECT_EQ(edit.text, c.shown) << c.typed.toStdString() << " from " << c.before;
    }
}

// The error marks, Save and the sentence that says why, for a working copy.
TEST(NumberEditorModelTest, MarksAndLimits) {
    Translations::install(QLocale(QLocale::English));
    const auto removeTexts = qScopeGuard([] { Translations::remove(); });
    struct Case {
        const char *name;
        qint64 low, high, count;
        bool allowRepeat;
        bool highInvalid, countInvalid, canSave, repeatRow;
        const char *error;
    };
    const char *const countRange = "The count goes from 1 to 100.";
    const std::vector<Case> cases = {
        {"default", 1, 100, 1, true, false, false, true, false, ""},
        {"count 0", 1, 100, 0, true, false, true, false, false, countRange},
        {"count 101", 1, 100, 101, true, false, true, false, true, countRange},
        {"reversed range", 10, 5, 3, true, true, false, false, true,
         "The range ends below where it starts."},
        {"reversed range, count 0", 10, 5, 0, true, false, true, false, false, countRange},
        {"too few without repeats", 1, 3, 5, false, false, true, false, true,
         "The range holds only 3 numbers: draw fewer, or allow repeats."},
        {"one number without repeats", 7, 7, 2, false, false, true, false, true,
         "The range holds only 1 number: draw fewer, or allow repeats."},
        {"too few with repeats", 1, 3, 5, true, false, false, true, true, ""},
        {"full range without repeats", 0, 4294967295LL, 100, false, false, false, true, true, ""},
    };
    for (const Case &c : cases) {
        NumberEditorModel model;
        model.begin(c.low, c.high, c.count, c.allowRepeat);
        EXPECT_EQ(model.highBoundInvalid(), c.highInvalid) << c.name;
        EXPECT_EQ(model.countInvalid(), c.countInvalid) << c.name;
        EXPECT_EQ(model.canSave(), c.canSave) << c.name;
        EXPECT_EQ(model.showsRepeatRow(), c.repeatRow) << c.name;
        EXPECT_EQ(model.inputError().toStdString(), c.error) << c.name;
        EXPECT_EQ(model.inputError().isEmpty(), model.canSave()) << c.name;
    }
}

TEST(NumberEditorModelTest, CancelAsksOnlyWithChangesAndSaveOnlyWhenValid) {
    NumberEditorModel model;
    model.begin(1, 100, 1, true);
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
    model.cancel();
    EXPECT_EQ(confirm.count(), 1);
    model.save();
    EXPECT_EQ(saved.count(), 0) << "an invalid copy is not saved";
    model.editText(QStringLiteral("count"), QStringLiteral("3"));
    EXPECT_EQ(model.count(), 3);
    model.save();
    EXPECT_EQ(saved.count(), 1);
}

// Typing past the largest number keeps every digit typed, marks that field, says why and keeps
// Save off, until the text is a number again; a number from elsewhere ends the mark too.
TEST(NumberEditorModelTest, ANumberAboveTheLargestIsKeptMarkedAndNotSaved) {
    Translations::install(QLocale(QLocale::English));
    const auto removeTexts = qScopeGuard([] { Translations::remove(); });
    for (const char *field : {"lowBound", "highBound", "count"}) {
        NumberEditorModel model;
        model.begin(1, 100, 1, true);
        const QString key = QString::fromLatin1(field);
        const auto marked = [&] {
            return key == QLatin1String("lowBound")    ? model.lowBoundInvalid()
                   : key == QLatin1String("highBound") ? model.highBoundInvalid()
                                                       : model.countInvalid();
        };
        QString text;
        for (const char digit : std::string("123456789012")) {
            text = model.editText(key, text + QLatin1Char(digit));
        }
        EXPECT_EQ(text, QStringLiteral("123456789012")) << field;
        EXPECT_TRUE(marked()) << field;
        EXPECT_FALSE(model.canSave()) << field;
        EXPECT_EQ(model.inputError(), QStringLiteral("Numbers go up to 4294967295.")) << field;

        // Back under the limit: the number it reads as, no mark, no message.
        text = model.editText(key, QStringLiteral("12"));
        EXPECT_EQ(text, QStringLiteral("12")) << field;
        EXPECT_FALSE(marked()) << field;
        EXPECT_TRUE(model.inputError().isEmpty()) << field;
        EXPECT_TRUE(model.canSave()) << field;

        model.editText(key, QStringLiteral("99999999999999999999999"));
        ASSERT_FALSE(model.inputError().isEmpty()) << field;
        model.begin(1, 100, 1, true);
        EXPECT_TRUE(model.inputError().isEmpty()) << field;
        EXPECT_FALSE(marked()) << field;
    }
}
