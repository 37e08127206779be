/*
 * Proves that the steps computed between two lists of ids turn one into the other, and that the
 * list model tells a view the same steps. One table feeds both halves: the first compares
 * rowChanges() with the expected steps and replays them with applied(), the second sets the rows
 * on a model and lets ViewOfIDs follow its signals. Steps run as removals, then moves, then
 * insertions, and their indices count in the list as it stands at that step. Where no steps are
 * expected, the model has to reset instead.
 */
#include "Zerezozu/Interface/UI/ZerezozuList/RowChanges.h"
#include "Zerezozu/Interface/UI/ZerezozuList/ZerezozuListModel.h"
#include "ZerezozuCore/Zerezozu.h"
#include "tests/Support/ModelCheck.h"

#include <QObject>
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// How a failed comparison shows a step.
void PrintTo(const RowChange &change, std::ostream *out) {
    // Indexed by the enum's value, so the names have to stand in the order of RowChange::Kind. A
    // move prints as "move 3...3 to 0".
    const char *const kinds[] = {"remove", "move", "insert"};
    *out << kinds[static_cast<int>(change.kind)] << ' ' << change.first << "..." << change.last;
    if (change.kind == RowChange::Kind::move) {
        *out << " to " << change.destination;
    }
}

namespace {

using IDs = std::vector<std::string>;
using Kind = RowChange::Kind;

IDs idsOf(const std::string &letters) {
    IDs ids;
    for (const char letter : letters) {
        // A string of one char, so "AB" becomes the ids "A" and "B".
        ids.emplace_back(1, letter);
    }
    return ids;
}

// The changes run one after the other over `rows`; inserted rows are taken from `newIDs`.
IDs applied(IDs rows, const std::vector<RowChange> &changes, const IDs &newIDs) {
    for (const RowChange &change : changes) {
        switch (change.kind) {
        case Kind::remove:
            // `last` is itself removed, while erase takes an end past the last element, hence the
            // 1.
            rows.erase(rows.begin() + change.first, rows.begin() + change.last + 1);
            break;
        case Kind::move:
            // Brings one row up to an earlier place and shifts those between down by one: move(3,
            // 0) on ABCD gives DABC. The range is valid only while the destination does not lie
            // after `first`.
            std::rotate(rows.begin() + change.destination, rows.begin() + change.first,
                        rows.begin() + change.first + 1);
            break;
        case Kind::insert:
            // The same indices serve for both lists, because after the earlier steps the rows
            // before `first` already stand as in the new list. For ABCDE to XDBY the rows are DB
            // before the insertions, then XDB, then XDBY.
            rows.insert(rows.begin() + change.first, newIDs.begin() + change.first,
                        newIDs.begin() + change.last + 1);
            break;
        }
    }
    return rows;
}

RowChange removal(int first, int last) {
    return {Kind::remove, first, last, 0};
}
// `to` is the index at which the row stands afterwards. The helpers for the other two kinds leave
// that field 0.
RowChange move(int from, int to) {
    return {Kind::move, from, from, to};
}
RowChange insertion(int first, int last) {
    return {Kind::insert, first, last, 0};
}

struct RowChangeCase {
    const char *name;
    std::string before;
    std::string after;
    // None means that no steps are given: an id occurs twice, or more moves are needed than
    // allowed.
    std::optional<std::vector<RowChange>> changes;
    std::size_t maximumMoves = 32;
};

// Removals run from the end, so that one does not shift the indices of the next: ABCDE to BD
// removes 4, then 2, then 0. Reversing ABCD takes three moves, through DABC and DCAB to DCBA, so a
// limit of 3 suffices and a limit of 2 gives nothing.
const RowChangeCase rowChangeCases[] = {
    {"unchanged", "ABC", "ABC", std::vector<RowChange>{}},
    {"appended", "ABC", "ABCD", std::vector{insertion(3, 3)}},
    {"prepended as one block", "ABC", "XYABC", std::vector{insertion(0, 1)}},
    {"all new", "", "ABC", std::vector{insertion(0, 2)}},
    {"all gone", "ABC", "", std::vector{removal(0, 2)}},
    {"a middle block removed at once", "ABCDE", "AE", std::vector{removal(1, 3)}},
    {"blocks removed last first", "ABCDE", "BD",
     std::vector{removal(4, 4), removal(2, 2), removal(0, 0)}},
    {"the last moved first", "ABCD", "DABC", std::vector{move(3, 0)}},
    {"a pair swapped", "AB", "BA", std::vector{move(1, 0)}},
    {"removals, then moves, then insertions", "ABCDE", "XDBY",
     std::vector{removal(4, 4), removal(2, 2), removal(0, 0), move(1, 0), insertion(0, 0),
                 insertion(3, 3)}},
    {"reversed within the moves allowed", "ABCD", "DCBA",
     std::vector{move(3, 0), move(3, 1), move(3, 2)}, 3},
    {"reversed past the moves allowed", "ABCD", "DCBA", std::nullopt, 2},
    {"a new id twice", "AB", "AA", std::nullopt},
    {"an old id twice", "AAB", "AB", std::nullopt},
};

void PrintTo(const RowChangeCase &c, std::ostream *out) {
    *out << c.name;
}

std::string caseName(const ::testing::TestParamInfo<RowChangeCase> &info) {
    // Test names may hold only letters, digits and underscores, so spaces and commas are replaced.
    // The lambda takes an unsigned char because isalnum is undefined for negative values.
    std::string name = info.param.name;
    std::replace_if(
        name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
    return name;
}

class RowChangesTest : public ::testing::TestWithParam<RowChangeCase> {};

TEST_P(RowChangesTest, StepsFromTheOldRowsToTheNew) {
    const RowChangeCase &c = GetParam();
    const IDs before = idsOf(c.before);
    const IDs after = idsOf(c.after);
    // The views point into `before` and `after`, which therefore have to stay alive during the
    // call.
    const std::optional<std::vector<RowChange>> changes =
        rowChanges(std::vector<std::string_view>(before.begin(), before.end()),
                   std::vector<std::string_view>(after.begin(), after.end()), c.maximumMoves);
    // Has to stop the test on a difference, since both optionals are dereferenced below.
    ASSERT_EQ(changes.has_value(), c.changes.has_value());
    if (!changes) {
        return;
    }
    EXPECT_EQ(*changes, *c.changes);
    // Replaying the steps also catches a table entry that is wrong in itself.
    EXPECT_EQ(applied(idsOf(c.before), *changes, idsOf(c.after)), idsOf(c.after));
}

INSTANTIATE_TEST_SUITE_P(Rows, RowChangesTest, ::testing::ValuesIn(rowChangeCases), caseName);

// ---- the list model, which announces the same steps as row signals -------------------------

std::vector<ZerezozuListModel::Row> rowsOf(const std::string &letters,
                                           const std::string &names = "") {
    std::vector<ZerezozuListModel::Row> rows;
    for (const std::string &id : idsOf(letters)) {
        // `names` goes before the id, so the same letters with another prefix give rows with equal
        // ids and changed content.
        rows.push_back({std::make_shared<const ZerezozuCore::Zerezozu>(
                            ZerezozuCore::Zerezozu::Init{.id = id, .name = names + id}),
                        {},
                        false});
    }
    return rows;
}

// What a view sees: the ids it holds, kept up to date from the model's row signals alone.
class ViewOfIDs {
public:
    // Starts from the ids the model holds now, so it has to be made after the rows it should begin
    // with. The connections capture `this`, so the view has to live as long as the model can still
    // send signals.
    explicit ViewOfIDs(ZerezozuListModel &model)
        : m_model(model)
        , m_ids(model.ids()) {
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                         [this](const QModelIndex &, int first, int last) {
                             m_ids.erase(m_ids.begin() + first, m_ids.begin() + last + 1);
                             ++m_rowSignals;
                         });
        QObject::connect(
            &model, &QAbstractItemModel::rowsMoved,
            [this](const QModelIndex &, int start, int end, const QModelIndex &, int destination) {
                ASSERT_EQ(start, end);
                const std::string moved = m_ids[static_cast<std::size_t>(start)];
                m_ids.erase(m_ids.begin() + start);
                // Qt counts the destination before the row is taken out, so a move down ends one
                // index lower than given: row 0 with destination 3 ends at 2.
                const int to = destination > start ? destination - 1 : destination;
                m_ids.insert(m_ids.begin() + to, moved);
                ++m_rowSignals;
            });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                         [this](const QModelIndex &, int first, int last) {
                             // Goes in rising order so that each row is put in at its final index.
                             // The ids can be read from the model because it already holds the
                             // rows when rowsInserted is sent.
                             for (int row = first; row <= last; ++row) {
                                 m_ids.insert(m_ids.begin() + row, idAt(row));
                             }
                             ++m_rowSignals;
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] {
            // A reset does not say what changed, so the ids are fetched afresh.
            m_ids = m_model.ids();
            ++m_resets;
        });
    }

    const IDs &ids() const { return m_ids; }
    int rowSignals() const { return m_rowSignals; }
    int resets() const { return m_resets; }

private:
    std::string idAt(int row) const {
        return m_model.data(m_model.index(row), ZerezozuListModel::IdRole).toString().toStdString();
    }

    ZerezozuListModel &m_model;
    IDs m_ids;
    int m_rowSignals = 0;
    int m_resets = 0;
};

// The model allows 32 moves before it resets: the cases made for that limit.
std::vector<RowChangeCase> modelCases() {
    std::vector<RowChangeCase> kept;
    // The two reversal cases set limits of their own, and setRows() is called here without one.
    std::copy_if(std::begin(rowChangeCases), std::end(rowChangeCases), std::back_inserter(kept),
                 [](const RowChangeCase &c) { return c.maximumMoves == 32; });
    return kept;
}

class ListModelRowsTest : public ::testing::TestWithParam<RowChangeCase> {};

TEST_P(ListModelRowsTest, RowSignalsTurnTheOldRowsIntoTheNew) {
    const RowChangeCase &c = GetParam();
    ZerezozuListModel model;
    // Set before the check and the view are attached, so the first filling is not counted.
    model.setRows(rowsOf(c.before));
    const ModelCheck check(&model);
    ViewOfIDs view(model);

    // The prefix changes the content of every row that stays, so new content has to show even
    // where the ids are the same and no row signal is sent.
    model.setRows(rowsOf(c.after, "renamed "));
    EXPECT_EQ(model.ids(), idsOf(c.after));
    EXPECT_EQ(view.ids(), model.ids());
    if (c.changes) {
        EXPECT_EQ(view.resets(), 0) << "applied as row changes";
        // One signal for one step: ABCDE to XDBY gives three removals, one move and two
        // insertions, so 6.
        EXPECT_EQ(view.rowSignals(), static_cast<int>(c.changes->size()));
    } else {
        EXPECT_EQ(view.resets(), 1);
    }
    // Every row shows its new content.
    for (int row = 0; row < model.count(); ++row) {
        EXPECT_EQ(model.data(model.index(row), ZerezozuListModel::NameRole).toString(),
                  QStringLiteral("renamed ") +
                      QString::fromStdString(model.ids()[static_cast<std::size_t>(row)]));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ListModelRowsTest, ::testing::ValuesIn(modelCases()), caseName);

TEST(ListModelRows, AReorderThroughoutIsOneReset) {
    // 26 capitals and 15 small letters make 41 different ids. Reversed, they need 40 single moves,
    // above the 32 allowed.
    std::string before;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        before += letter;
    }
    for (char letter = 'a'; letter <= 'o'; ++letter) {
        before += letter;
    }
    std::string after(before.rbegin(), before.rend());
    ZerezozuListModel model;
    model.setRows(rowsOf(before));
    const ModelCheck check(&model);
    ViewOfIDs view(model);
    model.setRows(rowsOf(after));
    EXPECT_EQ(view.resets(), 1) << "41 rows reversed take more moves than a reset is worth";
    EXPECT_EQ(view.rowSignals(), 0);
    EXPECT_EQ(view.ids(), idsOf(after));
}

} // namespace
