/*
 * Checks how pasted text becomes option names and how the choice of delimiters is kept. The first
 * test calls the static splitting functions with a table of texts, so it needs no storage. The
 * others build the model on a named defaults suite: appear() reads the stored choice, toggle()
 * changes it, and saveOptions() hands out the parsed names. A second model on the same suite shows
 * what survived the first. A recording event logger, installed for the length of a fixture test,
 * gives the sequence of reported actions.
 */
#include "Platform/Analytics/Analytics.h"
#include "Platform/Analytics/RecordingEventLogger.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/ZerezozuQuickEditorModel.h"
#include "ZerezozuCore/ServiceSlot.h"
#include "tests/Support/TemporaryStorage.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using D = ImportDelimiter;

// An empty delimiter list is a case of its own: the text is then trimmed and kept as one name,
// inner line breaks included.
struct SplitCase {
    const char *name;
    std::vector<ImportDelimiter> delimiters;
    QString text;
    QStringList expected;
};

TEST(ZerezozuQuickEditorModel, splitsTextIntoOptionNames) {
    const std::vector<SplitCase> cases{
        {"empty text gives nothing", {D::newline}, QString(), {}},
        {"separators and blanks only", {D::newline, D::comma}, QStringLiteral(" ,\n ，\n"), {}},
        {"all commas split, lines do not",
         {D::comma},
         QStringLiteral("Tea, Coffee，Juice、Water\nMilk"),
         {"Tea", "Coffee", "Juice", "Water\nMilk"}},
        {"CRLF lines give no empty options",
         {D::newline},
         QStringLiteral("Red apple\r\nPear\r\n\r\nPlum\r\n"),
         {"Red apple", "Pear", "Plum"}},
        {"separators in a row and at both ends",
         {D::semicolon},
         QStringLiteral(";;A;；B;"),
         {"A", "B"}},
        {"no delimiter: the whole trimmed text",
         {},
         QStringLiteral("  one, two\nthree \t"),
         {"one, two\nthree"}},
        {"space and ideographic space", {D::space}, QStringLiteral("a b\u3000c"), {"a", "b", "c"}},
        {"tab only", {D::tab}, QStringLiteral("x\ty z"), {"x", "y z"}},
        {"unicode line separators",
         {D::newline},
         QStringLiteral("a\u2028b\u2029c\u0085d"),
         {"a", "b", "c", "d"}},
        {"repeated names all stay", {D::comma}, QStringLiteral("A,A, A"), {"A", "A", "A"}},
        {"emoji names keep their surrogates", {D::comma}, QStringLiteral("🍕,🍣"), {"🍕", "🍣"}},
    };
    // The case name goes into the message because the loop runs on after a failure, and the line
    // number alone would not tell the cases apart.
    for (const SplitCase &c : cases) {
        EXPECT_EQ(ZerezozuQuickEditorModel::parsedOptionNames(c.text, c.delimiters), c.expected)
            << c.name;
    }
    // The raw pieces keep the empty ones; only the parsed names drop them.
    EXPECT_EQ(ZerezozuQuickEditorModel::splitComponents(QStringLiteral(",a,,b,"), {D::comma}),
              (QStringList{"", "a", "", "b", ""}));
}

class QuickEditorStorage : public ::testing::Test {
protected:
    // Opens the suite anew on every call, so a test can look at the stored data apart from the
    // model. The result is dereferenced, so the suite has to open.
    Platform::UserDefaults defaults() const {
        return *Platform::UserDefaults::suite("editor-quick-tests");
    }

    // Stands first so that it is built before the other members and outlives them.
    TemporaryHome m_home;
    std::shared_ptr<Platform::Analytics::RecordingEventLogger> m_events =
        std::make_shared<Platform::Analytics::RecordingEventLogger>();
    // Built from m_events, so it has to be declared after it. On teardown it goes first, while the
    // logger still exists.
    const ZerezozuCore::ServiceSlot<Platform::Analytics::EventLogger>::Installation
        m_installedEvents{m_events};
};

TEST_F(QuickEditorStorage, keepsTheSelectionInTheOrderChosen) {
    {
        ZerezozuQuickEditorModel model(defaults());
        model.appear();
        EXPECT_EQ(model.selectedDelimiterValues(), QStringList{"newline"});
        // The only chosen delimiter cannot be dropped.
        model.toggle(QStringLiteral("newline"));
        EXPECT_EQ(model.selectedDelimiterValues(), QStringList{"newline"});
        model.toggle(QStringLiteral("space"));
        model.toggle(QStringLiteral("comma"));
        model.toggle(QStringLiteral("newline"));
        // The selection went from newline to newline, space and then to newline, space, comma.
        // Newline can go now because two others remain, and those keep the order in which they
        // were chosen.
        EXPECT_EQ(model.selectedDelimiterValues(), (QStringList{"space", "comma"}));
        // Names follow the picker's order, not the order chosen.
        EXPECT_EQ(model.selectedDelimiterNames(), ImportDelimiters::title(D::comma) +
                                                      qtTrId("common_item_delimiter") +
                                                      ImportDelimiters::title(D::space));

        QSignalSpy saved(&model, &ZerezozuQuickEditorModel::saved);
        model.setOptionString(QStringLiteral("a b,c"));
        // Both chosen delimiters cut, so "a b,c" gives a, b and c.
        EXPECT_EQ(model.parsedOptionCount(), 3);
        model.saveOptions();
        ASSERT_EQ(saved.size(), 1);
        EXPECT_EQ(saved.at(0).at(0).toStringList(), (QStringList{"a", "b", "c"}));
    }
    const auto data = defaults().data(ZerezozuQuickEditorModel::storageKey);
    ASSERT_TRUE(data.has_value());
    // The stored bytes are a compact JSON array in the order chosen, which is what lets the next
    // model restore that order.
    EXPECT_EQ(std::string(data->begin(), data->end()), R"(["space","comma"])");

    // A new visit starts from the default and then reads the stored choice back.
    ZerezozuQuickEditorModel next(defaults());
    EXPECT_EQ(next.selectedDelimiterValues(), QStringList{"newline"});
    next.appear();
    EXPECT_EQ(next.selectedDelimiterValues(), (QStringList{"space", "comma"}));

    const auto &events = m_events->events();
    std::vector<std::string> names;
    for (const auto &event : events) {
        names.push_back(event.name);
    }
    // Four toggles give three delimiter events: the refused removal of the last delimiter reports
    // nothing. The second open comes from next.appear(), not from constructing the model.
    EXPECT_EQ(names, (std::vector<std::string>{"quick_editor_open", "quick_editor_delimiter_add",
                                               "quick_editor_delimiter_add",
                                               "quick_editor_delimiter_remove", "quick_editor_save",
                                               "quick_editor_open"}));
    // Index 4 is the save, after one open and three delimiter events.
    const auto &save = events.at(4);
    EXPECT_EQ(*save.parameter("option_count"),
              Platform::Analytics::ParameterValue(std::int64_t{3}));
    EXPECT_EQ(*save.parameter("delimiters"),
              Platform::Analytics::ParameterValue(std::string("space,comma")));
}

TEST_F(QuickEditorStorage, anUnreadableChoiceFallsBackToLines) {
    const std::string stored = R"(["newline","pipe"])";
    // Written before the model exists, as if left by an earlier visit. The entry "pipe" must not
    // turn up in the selection.
    defaults().set(ZerezozuQuickEditorModel::storageKey,
                   Platform::DefaultsValue::Bytes(stored.begin(), stored.end()));
    ZerezozuQuickEditorModel model(defaults());
    model.appear();
    EXPECT_EQ(model.selectedDelimiterValues(), QStringList{"newline"});
}

} // namespace
