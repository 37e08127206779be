/*
 * Checks the list's view model against working stores whose side effects are recorded. The tests
 * install decisions and tags, act through the view model as the screen would, and then read the
 * outcome from the store, from the rows shown or from the recorders. Tables cover moving, sorting,
 * searching with filters and choosing tags; single tests follow longer sequences. Row indices
 * handed to the view model count the rows shown at that moment, not the stored list, so a filter
 * or a sort changes what they mean. Store changes reach the shown rows without a further call.
 */
#include "ListTestSupport.h"
#include "Zerezozu/Interface/UI/Tag/TagListViewModel.h"
#include "Zerezozu/Interface/UI/ZerezozuList/ZerezozuListViewModel.h"
#include "tests/Support/ModelCheck.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using namespace ListTest;
using ZerezozuCore::SortOrder;
using ZerezozuCore::SortType;
using ZerezozuCore::Tag;
using ZerezozuCore::Zerezozu;

namespace {

// Reads the rows of the shown model, not the store, so that filter, search and sort are part of
// the result.
std::vector<std::string> shownIDs(const ZerezozuListViewModel &viewModel) {
    return viewModel.decisions()->ids();
}

class ListViewModelTest : public ::testing::Test {
protected:
    // The view model is built with nothing attached. Tests of this fixture therefore start with
    // both stores connected and no decisions installed.
    void SetUp() override {
        viewModel.setWidgetCenter(widgets);
        viewModel.setZerezozuStore(stores.store.get());
        viewModel.setPreferenceStore(stores.preferences.get());
    }

    void sortBy(const SortType &sortType) {
        // Changes a copy of the stored preference and writes it back whole, so the other settings
        // stay as they were.
        Preference preference = stores.preferences->storedPreference();
        preference.setWheelSortBy(sortType);
        stores.preferences->setStoredPreference(preference);
    }

    // Declared before the view model so that it outlives it: the view model is given plain
    // pointers to the two stores in SetUp().
    Stores stores;
    // Not the center that the preference store in Stores uses, so the reloads counted here are the
    // view model's own.
    std::shared_ptr<Platform::Widgets::RecordingWidgetCenter> widgets =
        std::make_shared<Platform::Widgets::RecordingWidgetCenter>();
    ZerezozuListViewModel viewModel;
    // Every change the tests make to the shown decisions is checked as a view would need it.
    const ModelCheck decisionsCheck{viewModel.decisions()};
};

// ---- Moves: one table for the decisions and the tags ----------------------------------------

struct MoveCase {
    const char *name;
    // A set, so the rows come in rising order however a case lists them: {3, 1} is walked as 1,
    // then 3.
    std::set<int> sources;
    // The gap to drop into, counted while the moved rows are still in place. 0 is before the first
    // row, and the row count or more is the end.
    int destination;
    // The order of all five items (A to E) afterwards.
    std::vector<std::string> expected;
    // The decision list filtered by the tag that B, D and E carry; the tag list is never
    // filtered, so these rows are for decisions only.
    bool filtered = false;
};

// Moving A from 0 to gap 3 puts it before D and so to index 2, giving B C A D E. For the same
// reason a row dropped at its own index or at the one after it does not move.
const MoveCase moveCases[] = {
    {"oneRowUp", {3}, 1, {"A", "D", "B", "C", "E"}},
    {"oneRowDown", {0}, 3, {"B", "C", "A", "D", "E"}},
    {"severalRowsKeepTheirOrder", {3, 1}, 0, {"B", "D", "A", "C", "E"}},
    {"toTheEnd", {0}, 5, {"B", "C", "D", "E", "A"}},
    {"pastTheEnd", {1}, 9, {"A", "C", "D", "E", "B"}},
    {"ontoItself", {2}, 2, {"A", "B", "C", "D", "E"}},
    {"justBelowItself", {2}, 3, {"A", "B", "C", "D", "E"}},
    {"emptySet", {}, 2, {"A", "B", "C", "D", "E"}},
    // Shown: B D E. The moved ones go directly before B; A and C stay where they are.
    {"filteredToTheTop", {1, 2}, 0, {"A", "D", "E", "B", "C"}, true},
    // The end of a filtered list is the end of all decisions.
    {"filteredToTheEnd", {0}, 3, {"A", "C", "D", "E", "B"}, true},
};

enum class Items { decisions, tags };

// Every row for the decisions; for the tags, the rows without a filter.
std::vector<std::tuple<MoveCase, Items>> moveRows() {
    // The eight cases without a filter are run for both kinds and the two filtered ones once,
    // which makes 18 tests.
    std::vector<std::tuple<MoveCase, Items>> rows;
    for (const MoveCase &row : moveCases) {
        rows.emplace_back(row, Items::decisions);
        if (!row.filtered) {
            rows.emplace_back(row, Items::tags);
        }
    }
    return rows;
}

class MoveTest : public ::testing::TestWithParam<std::tuple<MoveCase, Items>> {};

TEST_P(MoveTest, MovesBeforeTheTargetOrToTheEnd) {
    const auto &[row, items] = GetParam();
    Stores stores;
    const std::vector<std::string> keys = ranks(5);
    const std::vector<std::string> ids{"A", "B", "C", "D", "E"};
    std::vector<Zerezozu> decisions;
    // T takes the sixth key, after the five that the decisions use.
    std::vector<Tag> tags{tag("T", ranks(6)[5])};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const bool tagged = ids[i] == "B" || ids[i] == "D" || ids[i] == "E";
        decisions.push_back(decision(
            ids[i], keys[i], tagged ? std::optional(std::vector<std::string>{"T"}) : std::nullopt));
    }
    // The five items become tags with the same ids and keys, so one expected order serves for both
    // kinds. T is no longer needed, because these rows have no filter.
    if (items == Items::tags) {
        tags.clear();
        for (std::size_t i = 0; i < ids.size(); ++i) {
            tags.push_back(tag(ids[i], keys[i]));
        }
    }
    stores.install(decisions, tags, row.filtered ? std::optional<std::string>("T") : std::nullopt);

    if (items == Items::decisions) {
        // Made after install(), so it has to take up the data already in the store when the store
        // is set.
        ZerezozuListViewModel viewModel;
        viewModel.setZerezozuStore(stores.store.get());
        viewModel.setPreferenceStore(stores.preferences.get());
        viewModel.move(row.sources, row.destination);
        // All five decisions are compared, also when just three are shown. With B D E shown,
        // moving rows 1 and 2 to gap 0 takes D and E to directly before B, which gives A D E B C.
        EXPECT_EQ(stores.customOrder(), row.expected);
    } else {
        TagListViewModel viewModel;
        viewModel.setZerezozuStore(stores.store.get());
        viewModel.moveTags(row.sources, row.destination);
        EXPECT_EQ(stores.tagOrder(), row.expected);

        // The line names the moved tags, the first source (-1 for none) and the destination.
        std::string moved;
        // For sources {3, 1} and destination 0 the line reads "Move tags [[Tag id: B], [Tag id:
        // D]] from 1 to 0": the set puts the lower row first, in the list and as the first source.
        for (const int source : row.sources) {
            moved += (moved.empty() ? "" : ", ") + std::string("[Tag id: ") + ids[source] + "]";
        }
        const std::string expectedLine =
            "Move tags [" + moved + "] from " +
            std::to_string(row.sources.empty() ? -1 : *row.sources.begin()) + " to " +
            std::to_string(row.destination);
        const std::vector<std::string> lines = stores.logLines();
        // Looks for the text inside the lines, because the logger may put more before it.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string &line) {
            return line.find("[TagListView] " + expectedLine) != std::string::npos;
        })) << expectedLine;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, MoveTest, ::testing::ValuesIn(moveRows()),
                         [](const ::testing::TestParamInfo<MoveTest::ParamType> &row) {
                             // The suffix keeps the names unique, since a case without a filter
                             // occurs once for each kind.
                             return std::string(std::get<0>(row.param).name) +
                                    (std::get<1>(row.param) == Items::tags ? "_tags"
                                                                           : "_decisions");
                         });

// ---- The sort menu -----------------------------------------------------------------------------

struct SortCase {
    const char *name;
    SortType current;
    int item; // name, createdAt, updatedAt, lastUsedAt, custom
    SortType expected;
};

// Choosing the kind already in use flips its direction. Choosing another kind ignores the old
// direction and starts in that kind's own: forward, except for last use, which starts in reverse.
// Custom has no direction, so choosing it again changes nothing.
const SortCase sortCases[] = {
    {"newKindStartsInItsOrder", SortType::custom(), 0, SortType::name(SortOrder::forward)},
    {"sameKindToggles", SortType::name(SortOrder::forward), 0, SortType::name(SortOrder::reverse)},
    {"sameKindTogglesBack", SortType::name(SortOrder::reverse), 0,
     SortType::name(SortOrder::forward)},
    {"recentlyUsedStartsMostRecentFirst", SortType::name(SortOrder::forward), 3,
     SortType::lastUsedAt(SortOrder::reverse)},
    {"recentlyUsedToggles", SortType::lastUsedAt(SortOrder::reverse), 3,
     SortType::lastUsedAt(SortOrder::forward)},
    {"createdReverseToggles", SortType::createdAt(SortOrder::reverse), 1,
     SortType::createdAt(SortOrder::forward)},
    {"modifiedFromName", SortType::name(SortOrder::reverse), 2,
     SortType::updatedAt(SortOrder::forward)},
    {"customStaysCustom", SortType::custom(), 4, SortType::custom()},
    {"customFromADate", SortType::updatedAt(SortOrder::reverse), 4, SortType::custom()},
};

// The fixture is already a ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SortMenuTest : public ListViewModelTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortMenuTest, ChoosingAnItemStoresTheSortAndReloadsTheWidgets) {
    const SortCase &row = GetParam();
    sortBy(row.current);
    // Taken after the sort is set up, so that only what selectSortType() causes is counted.
    const std::size_t reloads = widgets->reloadCount();

    viewModel.selectSortType(row.item);

    // Both are checked because the choice has to be saved and also be in force at once.
    EXPECT_EQ(stores.preferences->storedPreference().wheelSortBy(), row.expected);
    EXPECT_EQ(stores.preferences->preference().wheelSortBy(), row.expected);
    // Also when the sort stayed as it was.
    EXPECT_EQ(widgets->reloadCount(), reloads + 1);
    // Moving rows by hand has a meaning only in the custom order; in the others the sort decides
    // the places.
    EXPECT_EQ(viewModel.canReorder(), row.expected.kind() == SortType::Kind::custom);
}

INSTANTIATE_TEST_SUITE_P(Rows, SortMenuTest, ::testing::ValuesIn(sortCases),
                         [](const ::testing::TestParamInfo<SortCase> &row) {
                             return std::string(row.param.name);
                         });

TEST(SortMenu, MarksTheCurrentKindWithItsDirection) {
    // Gives one image name for each menu item, in menu order. An empty name is an item without a
    // mark, so the expected lists also show that no second item is marked.
    const auto images = [](const SortType &current) {
        std::vector<std::string> result;
        for (const auto &item : ZerezozuListViewModel::sortMenu(current)) {
            result.push_back(item.systemImage.toStdString());
        }
        return result;
    };
    EXPECT_EQ(images(SortType::name(SortOrder::forward)),
              (std::vector<std::string>{"arrow.up", "", "", "", ""}));
    EXPECT_EQ(images(SortType::lastUsedAt(SortOrder::forward)),
              (std::vector<std::string>{"", "", "", "arrow.up", ""}));
    EXPECT_EQ(images(SortType::updatedAt(SortOrder::reverse)),
              (std::vector<std::string>{"", "", "arrow.down", "", ""}));
    EXPECT_EQ(images(SortType::custom()), (std::vector<std::string>{"", "", "", "", "checkmark"}));

    // With custom in force the four other items offer their starting order, the value that
    // choosing them would store.
    const auto items = ZerezozuListViewModel::sortMenu(SortType::custom());
    // Stops here on another size, because the items are read by index below.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].value, SortType::name(SortOrder::forward));
    EXPECT_EQ(items[1].value, SortType::createdAt(SortOrder::forward));
    EXPECT_EQ(items[2].value, SortType::updatedAt(SortOrder::forward));
    EXPECT_EQ(items[3].value, SortType::lastUsedAt(SortOrder::reverse));
    EXPECT_EQ(items[4].value, SortType::custom());
}

// ---- The shown list ----------------------------------------------------------------------------

struct ShownCase {
    const char *name;
    // Separate from the text on purpose: text that is entered while not searching must leave the
    // list, and its tag filter, as they are.
    bool searching;
    const char *text;
    std::optional<std::string> tagFilter;
    SortType sort;
    std::vector<std::string> expected;
};

// In "searchKeepsTheSort" the letter n is found in Lunch, in Dinner and, for A, in the default
// option "No". D has neither in its name nor in its options. Names in reverse then give Lunch,
// Dinner, Café au lait, so B, C, A.
const ShownCase shownCases[] = {
    {"everything", false, "", std::nullopt, SortType::custom(), {"A", "B", "C", "D"}},
    {"tagFilter", false, "", "T", SortType::custom(), {"A", "C"}},
    {"allTagIsNoFilter",
     false,
     "",
     std::string(Tag::allID),
     SortType::custom(),
     {"A", "B", "C", "D"}},
    // "Café" is found by "cafe", and B through its option; the filter does not apply.
    {"searchIgnoresDiacriticsAndTheFilter", true, "cafe", "T", SortType::custom(), {"A", "B"}},
    {"searchIgnoresCase", true, "CAFÉ", std::nullopt, SortType::custom(), {"A", "B"}},
    {"emptySearchShowsEverything", true, "", "T", SortType::custom(), {"A", "B", "C", "D"}},
    {"textWithoutSearchingIsNoSearch", false, "cafe", "T", SortType::custom(), {"A", "C"}},
    {"searchKeepsTheSort",
     true,
     "n",
     std::nullopt,
     SortType::name(SortOrder::reverse),
     {"B", "C", "A"}},
    {"byNameReverse",
     false,
     "",
     std::nullopt,
     SortType::name(SortOrder::reverse),
     {"D", "B", "C", "A"}},
    {"noMatch", true, "zzz", std::nullopt, SortType::custom(), {}},
};

class ShownListTest : public ListViewModelTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(ShownListTest, FollowsSortSearchAndTag) {
    const ShownCase &row = GetParam();
    // The keys rise from A to D, so the custom order is the order of the letters.
    const std::vector<std::string> keys = ranks(4);
    stores.install(
        {
            decision("A", keys[0], std::vector<std::string>{"T"}, "Café au lait"),
            decision("B", keys[1], std::nullopt, "Lunch", {"Pizza", "Cafeteria"}),
            decision("C", keys[2], std::vector<std::string>{"T"}, "Dinner"),
            decision("D", keys[3], std::nullopt, "Zebra", {"Yes", "Hello"}),
        },
        {tag("T", keys[0])}, row.tagFilter);
    sortBy(row.sort);

    // The text is set before searching begins, so turning the search on has to apply text that is
    // already there.
    viewModel.setSearchText(QString::fromUtf8(row.text));
    viewModel.setSearching(row.searching);

    EXPECT_EQ(shownIDs(viewModel), row.expected);
    // The empty state depends on the rows shown, not on whether decisions exist: "noMatch" shows
    // it with four decisions stored.
    EXPECT_EQ(viewModel.showsEmptyState(), row.expected.empty());
    // The decisions exist, so the sample-wheel button never shows.
    EXPECT_FALSE(viewModel.showsDemoButton());
    // A tag is installed in every case, so the search alone decides whether the bar shows.
    EXPECT_EQ(viewModel.showsTagFilterBar(), !row.searching);
}

INSTANTIATE_TEST_SUITE_P(Rows, ShownListTest, ::testing::ValuesIn(shownCases),
                         [](const ::testing::TestParamInfo<ShownCase> &row) {
                             return std::string(row.param.name);
                         });

// While searching, the list is filtered from a sorted list kept between keystrokes; it must
// follow every change of the data and of the sort, and agree with the list's rule.
TEST_F(ListViewModelTest, ASearchFollowsChangesOfTheDataAndTheSort) {
    const std::vector<std::string> keys = ranks(4);
    stores.install({decision("A", keys[0], std::nullopt, "Café au lait"),
                    decision("B", keys[1], std::nullopt, "Lunch", {"Pizza", "Cafeteria"}),
                    decision("C", keys[2], std::nullopt, "Dinner")});
    viewModel.setSearching(true);
    // Works out the list afresh from the store's data and the sort in force, and compares it with
    // the rows the view model arrived at step by step. The text is added to the message to tell
    // the keystrokes apart.
    const auto expectTheRule = [this] {
        const std::vector<Zerezozu> rule = ZerezozuListViewModel::shownDecisions(
            stores.store->userData(), stores.preferences->preference().wheelSortBy(), true,
            viewModel.searchText().toStdString());
        std::vector<std::string> ids;
        for (const Zerezozu &zerezozu : rule) {
            ids.push_back(zerezozu.id());
        }
        EXPECT_EQ(shownIDs(viewModel), ids) << viewModel.searchText().toStdString();
    };
    // Narrows letter by letter, then clears the text, then jumps to an unrelated letter. After
    // "cafet" just B is left, through Cafeteria, so the last two steps have to bring back rows
    // that the narrowing dropped.
    for (const char *text : {"c", "ca", "caf", "cafe", "cafet", "", "n"}) {
        viewModel.setSearchText(QString::fromUtf8(text));
        expectTheRule();
    }
    viewModel.setSearchText(QStringLiteral("caf"));
    EXPECT_EQ(shownIDs(viewModel), (std::vector<std::string>{"A", "B"}));
    // Café au lait comes before Lunch, so the forward sort looks like the custom order. The
    // reverse sort below is the one that shows a difference.
    sortBy(SortType::name(SortOrder::forward));
    EXPECT_EQ(shownIDs(viewModel), (std::vector<std::string>{"A", "B"}));
    sortBy(SortType::name(SortOrder::reverse));
    EXPECT_EQ(shownIDs(viewModel), (std::vector<std::string>{"B", "A"}));
    // A decision saved meanwhile is found by the next keystroke, and a removed one is gone.
    stores.store->save(decision("D", keys[3], std::nullopt, "Cafe racer"), false);
    // Shown without a new keystroke. In reverse the names are Lunch, Cafe racer, Café au lait.
    EXPECT_EQ(shownIDs(viewModel), (std::vector<std::string>{"B", "D", "A"}));
    stores.store->dispatch(ZerezozuStoreAction::removeZerezozu("B"));
    // Another text than before, so the search runs again on data that no longer holds B.
    viewModel.setSearchText(QStringLiteral("cafe"));
    EXPECT_EQ(shownIDs(viewModel), (std::vector<std::string>{"D", "A"}));
    expectTheRule();
}

TEST_F(ListViewModelTest, EmptyStatesAndTheSampleWheel) {
    // No decisions at all: the sample wheel is offered; it selects nothing.
    EXPECT_TRUE(viewModel.showsEmptyState());
    EXPECT_TRUE(viewModel.showsDemoButton());
    EXPECT_FALSE(viewModel.isFilteredByTag());
    EXPECT_FALSE(viewModel.showsTagFilterBar()); // no tags: not even the "all" chip
    QSignalSpy selected(&viewModel, &ZerezozuListViewModel::zerezozuSelected);
    // Kept to compare with after the call: the sample wheel is announced to the host, but neither
    // written nor added to the decisions.
    const std::vector<std::string> writesBefore = stores.ports->descriptions();
    viewModel.useDemoWheel();
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(stores.ports->descriptions(), writesBefore);
    EXPECT_TRUE(stores.store->userData().zerezozuList().empty());

    // Searching with no decisions: no button.
    viewModel.setSearching(true);
    // Nothing was found because nothing exists, yet a search in progress is enough to hide the
    // button.
    EXPECT_FALSE(viewModel.showsDemoButton());
    viewModel.setSearching(false);

    // Decisions, none with the selected tag: the tag message, no button.
    const std::vector<std::string> keys = ranks(2);
    // A carries no tags and the filter is T, so a decision exists while none is shown.
    stores.install({decision("A", keys[0])}, {tag("T", keys[1])}, "T");
    EXPECT_TRUE(viewModel.showsEmptyState());
    EXPECT_TRUE(viewModel.isFilteredByTag());
    EXPECT_FALSE(viewModel.showsDemoButton());
}

TEST_F(ListViewModelTest, ChipsAreAllThenTheRankedTagsAndSelectTheFilter) {
    const std::vector<std::string> keys = ranks(3);
    // T2 is handed over first but has the later key. The chips follow the ranks, so T1 is at index
    // 1 and T2 at index 2.
    stores.install({decision("A", keys[0], std::vector<std::string>{"T2"})},
                   {tag("T2", keys[2], "#ff453a"), tag("T1", keys[1])});
    ASSERT_TRUE(viewModel.showsTagFilterBar());
    QVariantList chips = viewModel.tagChips();
    ASSERT_EQ(chips.size(), 3);
    EXPECT_EQ(chips[0].toMap()["id"].toString().toStdString(), std::string(Tag::allID));
    EXPECT_TRUE(chips[0].toMap()["selected"].toBool());
    EXPECT_FALSE(chips[0].toMap()["color"].isValid()); // the label colour
    EXPECT_EQ(chips[1].toMap()["title"].toString(), QStringLiteral("#Tag T1"));
    // ff, 45 and 3a are 255, 69 and 58.
    EXPECT_EQ(chips[2].toMap()["color"].value<QColor>(), QColor(255, 69, 58));

    viewModel.selectTag(QStringLiteral("T2"));
    chips = viewModel.tagChips();
    EXPECT_FALSE(chips[0].toMap()["selected"].toBool());
    EXPECT_TRUE(chips[2].toMap()["selected"].toBool());
    EXPECT_EQ(shownIDs(viewModel), std::vector<std::string>{"A"});
    viewModel.selectTag(QStringLiteral("T2")); // the selected chip stays selected
    EXPECT_TRUE(viewModel.tagChips()[2].toMap()["selected"].toBool());
    // The id of the "all" chip takes the filter away instead of looking for decisions with that
    // tag.
    viewModel.selectTag(QString::fromUtf8(Tag::allID.data()));
    EXPECT_FALSE(viewModel.isFilteredByTag());
}

// ---- Row actions -------------------------------------------------------------------------------

TEST_F(ListViewModelTest, RowActionsReportAndAct) {
    const std::vector<std::string> keys = ranks(3);
    stores.install({decision("A", keys[0], std::vector<std::string>{"T"}), decision("B", keys[1])},
                   {tag("T", keys[2])});
    QSignalSpy selected(&viewModel, &ZerezozuListViewModel::zerezozuSelected);
    QSignalSpy edit(&viewModel, &ZerezozuListViewModel::editRequested);
    QSignalSpy share(&viewModel, &ZerezozuListViewModel::shareRequested);

    // Row 1 is B: no filter and no sort by name is set, so the rows follow the rank keys.
    viewModel.handle(QStringLiteral("makeKey"), 1);
    EXPECT_EQ(stores.store->userData().selectedZerezozuID(), std::optional<std::string>("B"));
    EXPECT_EQ(selected.count(), 1);

    // A row whose decision is gone: nothing is selected, the host still hears of it.
    const Zerezozu gone = decision("X", keys[0]);
    // This overload takes the decision itself, which lets a caller act on one that no longer has a
    // row.
    viewModel.handle(ActionType::makeKey, gone);
    EXPECT_EQ(stores.store->userData().selectedZerezozuID(), std::optional<std::string>("B"));
    EXPECT_EQ(selected.count(), 2);

    viewModel.handle(QStringLiteral("edit"), 0);
    ASSERT_EQ(edit.count(), 1);
    EXPECT_EQ(edit.at(0).at(0).toString(), QStringLiteral("A"));
    // Stops the test if there is nothing, since the value is dereferenced next.
    ASSERT_TRUE(viewModel.editingZerezozu());
    EXPECT_EQ(viewModel.editingZerezozu()->id(), "A");

    viewModel.handle(QStringLiteral("share"), 0);
    EXPECT_EQ(share.count(), 1);
    ASSERT_TRUE(viewModel.sharingZerezozu());

    viewModel.handle(QStringLiteral("tag"), 0);
    EXPECT_TRUE(viewModel.isTagging());
    EXPECT_EQ(viewModel.taggingTagIDs(), QStringList{QStringLiteral("T")});

    viewModel.handle(QStringLiteral("duplicate"), 0);
    // Fetched after the duplicate was made and used just until the next change: it refers into the
    // data the store holds now, and a later change can replace that data.
    const auto &list = stores.store->userData().zerezozuList();
    ASSERT_EQ(list.size(), 3u);
    // The copy's new id is not known beforehand, so it is found as the one that is neither A nor
    // B.
    const auto copy = std::find_if(list.begin(), list.end(), [](const Zerezozu &zerezozu) {
        return zerezozu.id() != "A" && zerezozu.id() != "B";
    });
    ASSERT_NE(copy, list.end());
    EXPECT_EQ(copy->name(), "Decision A");
    EXPECT_EQ(copy->options().size(), 2u);
    // A carries T, but its copy has no tag list at all.
    EXPECT_FALSE(copy->tags().has_value());

    // Deleting from a row asks nothing here: the row asked already, or the menu does not ask.
    // The copy is shown now too, so B's row is found by its id.
    int rowOfB = -1;
    for (int row = 0; row < viewModel.decisions()->count(); ++row) {
        const auto shown = viewModel.decisions()->zerezozu(row);
        if (shown && shown->id() == "B") {
            rowOfB = row;
        }
    }
    // With -1 the removal below would act on no row, so the test stops here instead.
    ASSERT_GE(rowOfB, 0);
    viewModel.handle(QStringLiteral("remove"), rowOfB);
    EXPECT_FALSE(stores.store->userData().zerezozu("B"));

    // Unknown actions and rows do nothing.
    viewModel.handle(QStringLiteral("launch"), 0);
    viewModel.handle(QStringLiteral("edit"), 99);
    EXPECT_EQ(edit.count(), 1);

    const auto events = stores.events->events("zerezozu_list_action");
    // Two for makeKey and one each for edit, share, tag, duplicate and remove. The unknown action
    // and row 99 report nothing.
    ASSERT_EQ(events.size(), 7u);
    std::vector<std::string> types;
    for (const auto &event : events) {
        // The action's name is the first parameter of the event and is held as a string; std::get
        // throws if it is another type.
        types.push_back(std::get<std::string>(event.parameters.at(0).second));
    }
    EXPECT_EQ(types, (std::vector<std::string>{"makeKey", "makeKey", "edit", "share", "tag",
                                               "duplicate", "remove"}));
    const std::vector<std::string> lines = stores.logLines();
    // The middle of the line describes the decision, so the test looks at the beginning and the
    // end.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string &line) {
        return line.find("[ZerezozuListView] Zerezozu: ") != std::string::npos &&
               line.ends_with(", action: duplicate");
    }));
}

TEST_F(ListViewModelTest, TheListsDeleteRemovesTheShownDecisionsAtOnce) {
    const std::vector<std::string> keys = ranks(4);
    stores.install({decision("A", keys[0]), decision("B", keys[1], std::vector<std::string>{"T"}),
                    decision("C", keys[2]), decision("D", keys[3], std::vector<std::string>{"T"})},
                   {tag("T", keys[0])}, "T");
    // D is made the selected decision, so the removal also covers the one in use.
    stores.store->dispatch(ZerezozuStoreAction::makeKeyZerezozu("D"));
    // Under the filter, rows 0 and 1 are B and D. Taken as places in the stored list they would be
    // A and B, so the order checked next would differ.
    viewModel.remove(std::set<int>{0, 1}); // shown: B D
    EXPECT_EQ(stores.customOrder(), (std::vector<std::string>{"A", "C"}));
}

// ---- The tag chooser's result ------------------------------------------------------------------

struct TagResultCase {
    const char *name;
    // None is a decision without a tag list, which is kept apart from an empty list.
    std::optional<std::vector<std::string>> stored;
    QStringList chosen;
    // None: not saved.
    std::optional<std::vector<std::string>> expected;
};

// The chosen ids are put in the tags' order, and ids without a tag are dropped, before they are
// compared with the stored list. {"T2", "T1"} becomes T1, T2 and equals what is stored; {"T1",
// "GONE"} becomes T1 and is equal too. With no stored list even an empty result counts as a
// change.
const TagResultCase tagResultCases[] = {
    {"sameTagsNotSaved", std::vector<std::string>{"T1", "T2"}, {"T2", "T1"}, std::nullopt},
    // The list follows the tags' order, so an old list in another order is saved again.
    {"otherOrderSavedAgain",
     std::vector<std::string>{"T2", "T1"},
     {"T1", "T2"},
     std::vector<std::string>{"T1", "T2"}},
    {"noListSavedAlsoEmpty", std::nullopt, {}, std::vector<std::string>{}},
    {"removedTagDropped", std::vector<std::string>{"T1"}, {"T1", "GONE"}, std::nullopt},
    {"added", std::vector<std::string>{"T2"}, {"T2", "T1"}, std::vector<std::string>{"T1", "T2"}},
    {"allRemoved", std::vector<std::string>{"T2"}, {}, std::vector<std::string>{}},
};

class TagResultTest : public ListViewModelTest,
                      public ::testing::WithParamInterface<TagResultCase> {};

TEST_P(TagResultTest, SavesTheChosenTagsInTagOrder) {
    const TagResultCase &row = GetParam();
    const std::vector<std::string> keys = ranks(3);
    // T1 gets the lower key although T2 is handed over first, so tag order is T1, T2.
    stores.install({decision("A", keys[0], row.stored)}, {tag("T2", keys[2]), tag("T1", keys[1])});
    viewModel.handle(QStringLiteral("tag"), 0);
    // A change that reached the store while the chooser was open survives.
    Zerezozu renamed = *stores.store->userData().zerezozu("A");
    renamed.setName("Renamed");
    stores.store->save(renamed, true);

    viewModel.updateTags(row.chosen);

    const Zerezozu stored = *stores.store->userData().zerezozu("A");
    // The chooser closes whether or not there was something to save.
    EXPECT_FALSE(viewModel.isTagging());
    if (row.expected) {
        EXPECT_EQ(stored.tags(), row.expected);
        // The new name is still there, so the tags were put on the decision as stored now, not on
        // the one seen when the chooser opened.
        EXPECT_EQ(stored.name(), "Renamed");
    } else {
        EXPECT_EQ(stored.tags(), row.stored);
        const std::vector<std::string> lines = stores.logLines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string &line) {
            return line.ends_with("[ZerezozuListView] Tags not changed");
        }));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, TagResultTest, ::testing::ValuesIn(tagResultCases),
                         [](const ::testing::TestParamInfo<TagResultCase> &row) {
                             return std::string(row.param.name);
                         });

// ---- Creating ----------------------------------------------------------------------------------

TEST_F(ListViewModelTest, ATemplateOpensTheEditorOnACopyOnceItsSheetIsGone) {
    // Creating goes in two steps: createZerezozu() keeps the choice, and editTemplateZerezozu(),
    // called when the template sheet has gone, asks for the editor. The signal counts after each
    // step show which of them opens it.
    QSignalSpy create(&viewModel, &ZerezozuListViewModel::createRequested);
    QSignalSpy edit(&viewModel, &ZerezozuListViewModel::editRequested);
    viewModel.create();
    EXPECT_EQ(create.count(), 1);
    EXPECT_EQ(stores.events->events("zerezozu_list_create").size(), 1u);

    // Closed without a choice: nothing opens.
    viewModel.editTemplateZerezozu();
    EXPECT_EQ(edit.count(), 0);

    // A blank decision: two empty options, opened as a copy with a new id.
    viewModel.createZerezozu(std::nullopt);
    EXPECT_EQ(edit.count(), 0);
    viewModel.editTemplateZerezozu();
    ASSERT_EQ(edit.count(), 1);
    ASSERT_TRUE(viewModel.editingZerezozu());
    EXPECT_EQ(viewModel.editingZerezozu()->options().size(), 2u);
    EXPECT_EQ(viewModel.editingZerezozu()->name(), "");

    const Zerezozu chosen = decision("TEMPLATE", ranks(1)[0], std::vector<std::string>{"T"});
    // The decision travels inside a QVariant, as it does when it comes from QML; std::nullopt
    // above stands for the blank one.
    viewModel.createZerezozu(QVariant::fromValue(chosen));
    viewModel.editTemplateZerezozu();
    ASSERT_EQ(edit.count(), 2);
    EXPECT_NE(viewModel.editingZerezozu()->id(), "TEMPLATE");
    EXPECT_EQ(viewModel.editingZerezozu()->name(), "Decision TEMPLATE");
    // The template carries T, so this shows that a copy starts without tags.
    EXPECT_FALSE(viewModel.editingZerezozu()->tags());
    viewModel.editTemplateZerezozu(); // the choice was used up
    EXPECT_EQ(edit.count(), 2);
}

// ---- The model ---------------------------------------------------------------------------------

TEST_F(ListViewModelTest, RowsCarryTheDecisionAndItsTags) {
    const std::vector<std::string> keys = ranks(4);
    // The ids are out of rank order on purpose, and "GONE" belongs to no installed tag.
    Zerezozu noIcon = decision("A", keys[0], std::vector<std::string>{"T2", "T1", "GONE"});
    Zerezozu empty = decision("B", keys[1], std::nullopt, "Empty", {});
    empty.setIcon("🍕");
    stores.install({noIcon, empty}, {tag("T1", keys[2], "#ff453a"), tag("T2", keys[3], "zzz")});
    stores.store->dispatch(ZerezozuStoreAction::makeKeyZerezozu("B"));
    const ZerezozuListModel &model = *viewModel.decisions();
    ASSERT_EQ(model.count(), 2);
    const auto value = [&](int row, int role) { return model.data(model.index(row), role); };
    // A was given no icon, so the default one takes its place in the row.
    EXPECT_EQ(value(0, ZerezozuListModel::IconRole).toString().toStdString(),
              std::string(Zerezozu::defaultIcon));
    EXPECT_EQ(value(1, ZerezozuListModel::IconRole).toString(), QStringLiteral("🍕"));
    EXPECT_EQ(value(1, ZerezozuListModel::OptionCountRole).toInt(), 0);
    EXPECT_FALSE(value(0, ZerezozuListModel::SelectedRole).toBool());
    EXPECT_TRUE(value(1, ZerezozuListModel::SelectedRole).toBool());
    EXPECT_TRUE(value(0, ZerezozuListModel::HasTagsRole).toBool());
    EXPECT_FALSE(value(1, ZerezozuListModel::HasTagsRole).toBool());
    // T1 then T2 in rank order; T2's colour does not read, so one badge.
    EXPECT_EQ(value(0, ZerezozuListModel::BadgesRole).toList().size(), 1);
}

// The rows are the store's own decisions: an edit shows at once, in name and tags, and the rows
// let go of the data they showed before, so no second copy of the store stays behind.
TEST_F(ListViewModelTest, RowsShowEditsAndLetGoOfTheDataBefore) {
    const std::vector<std::string> keys = ranks(3);
    stores.install({decision("A", keys[0]), decision("B", keys[1])},
                   {tag("T1", keys[2], "#ff453a")});
    const ZerezozuListModel &model = *viewModel.decisions();
    // A weak pointer watches the data without keeping it alive, so the test itself does not spoil
    // the check at the end.
    const std::weak_ptr<const ZerezozuCore::UserData> before = stores.store->sharedUserData();
    ASSERT_FALSE(before.expired());

    Zerezozu renamed = *stores.store->userData().zerezozu("B");
    renamed.setName("Renamed");
    renamed.setTags(std::vector<std::string>{"T1"});
    // Replaces the store's data. From here on, the old data lives just as long as something else
    // still holds it.
    stores.store->save(renamed, false);

    ASSERT_EQ(model.count(), 2);
    const auto value = [&](int row, int role) { return model.data(model.index(row), role); };
    EXPECT_EQ(value(1, ZerezozuListModel::NameRole).toString(), QStringLiteral("Renamed"));
    EXPECT_TRUE(value(1, ZerezozuListModel::HasTagsRole).toBool());
    EXPECT_EQ(value(1, ZerezozuListModel::BadgesRole).toList().size(), 1);
    // A was not edited and has to read as before from the new data.
    EXPECT_EQ(value(0, ZerezozuListModel::NameRole).toString(), QStringLiteral("Decision A"));
    // The writes are waited for first, since one still under way can hold the old data. Clearing
    // the ports before that would miss what such a write hands them.
    stores.store->waitForPendingWrites();
    stores.ports->clear(); // what the recording ports were handed
    EXPECT_TRUE(before.expired()) << "nothing holds the data the rows showed before";
}

} // namespace
