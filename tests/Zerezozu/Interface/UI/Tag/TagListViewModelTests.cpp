#include "../ZerezozuList/ListTestSupport.h"
#include "Zerezozu/Interface/UI/Tag/TagColors.h"
#include "Zerezozu/Interface/UI/Tag/TagIDList.h"
#include "Zerezozu/Interface/UI/Tag/TagListViewModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace ListTest;
using ZerezozuCore::Tag;

namespace {

class TagListViewModelTest : public ::testing::Test {
protected:
    void SetUp() override { viewModel.setZerezozuStore(stores.store.get()); }

    std::vector<std::string> rowIDs() const {
        std::vector<std::string> ids;
        for (const QVariant &row : viewModel.tags()) {
            ids.push_back(row.toMap()["id"].toString().toStdString());
        }
        return ids;
    }

    Stores stores;
    TagListViewModel viewModel;
};

TEST_F(TagListViewModelTest, TheSelectionStartsAsThePreselectionAndGoesBackOnce) {
    const std::vector<std::string> keys = ranks(2);
    stores.install({}, {tag("T1", keys[0]), tag("T2", keys[1])});
    QSignalSpy completed(&viewModel, &TagListViewModel::completed);
    viewModel.setPreselectedTagIDs({QStringLiteral("T2"), QStringLiteral("GONE")});

    viewModel.appear();
    EXPECT_EQ(viewModel.selectedTagIDs(), (QStringList{"GONE", "T2"}));
    EXPECT_TRUE(viewModel.tags()[1].toMap()["isSelected"].toBool());
    viewModel.toggleSelection(QStringLiteral("T1"));
    viewModel.toggleSelection(QStringLiteral("T2"));
    viewModel.disappear();
    viewModel.disappear(); // one appearance, one result
    ASSERT_EQ(completed.count(), 1);
    // The unknown id goes back as it came.
    EXPECT_EQ(completed.at(0).at(0).toStringList(), (QStringList{"GONE", "T1"}));

    // Shown again: the preselection again, not the last selection.
    viewModel.appear();
    EXPECT_EQ(viewModel.selectedTagIDs(), (QStringList{"GONE", "T2"}));
    viewModel.disappear();
    ASSERT_EQ(completed.count(), 2);
    EXPECT_EQ(completed.at(1).at(0).toStringList(), (QStringList{"GONE", "T2"}));
}

TEST_F(TagListViewModelTest, AddingEditingAndCancelling) {
    const std::vector<std::string> keys = ranks(2);
    stores.install({}, {tag("T1", keys[0], "#ff453a"), tag("T2", keys[1])});
    EXPECT_TRUE(viewModel.showsCloseButton() == false); // pushed: the back button
    viewModel.setPresentedModally(true);
    EXPECT_TRUE(viewModel.showsCloseButton());

    // Cancel stores nothing.
    viewModel.startAddingTag();
    EXPECT_TRUE(viewModel.isEditing());
    EXPECT_FALSE(viewModel.showsCloseButton());
    EXPECT_TRUE(viewModel.property("hidesBackButton").toBool());
    viewModel.setEditingName(QStringLiteral("Never"));
    viewModel.cancelEdit();
    EXPECT_FALSE(viewModel.isEditing());
    EXPECT_EQ(stores.store->userData().tags().size(), 2u);

    // A new tag goes first; an empty name is saved as it is.
    viewModel.startAddingTag();
    EXPECT_TRUE(TagColors::isClear(viewModel.editingColor()));
    viewModel.setEditingColor(TagColors::palette()[4]);
    viewModel.commitEdit();
    ASSERT_EQ(rowIDs().size(), 3u);
    const Tag added = stores.store->userData().rankedTags().front();
    EXPECT_EQ(added.name(), "");
    EXPECT_EQ(added.color(), std::optional<std::string>("#2fd058"));

    // An edited tag keeps its place.
    viewModel.startEditing(QStringLiteral("T2"));
    EXPECT_EQ(viewModel.editingName(), QStringLiteral("Tag T2"));
    viewModel.setEditingName(QStringLiteral("  Renamed "));
    viewModel.commitEdit();
    EXPECT_EQ(rowIDs().back(), "T2");
    EXPECT_EQ(stores.store->userData().tag("T2")->name(), "  Renamed ");

    // Saving untouched still writes the tag: it gets a new change date.
    viewModel.startEditing(QStringLiteral("T1"));
    EXPECT_EQ(viewModel.editingColor(), QColor(255, 69, 58));
    viewModel.commitEdit();
    EXPECT_EQ(stores.store->userData().tag("T1")->updatedAt(), std::optional(date(5000)));
}

TEST_F(TagListViewModelTest, LeavingInEditModeDropsTheEditAndStillCompletes) {
    stores.install({}, {tag("T1", ranks(1)[0])});
    QSignalSpy completed(&viewModel, &TagListViewModel::completed);
    viewModel.setPreselectedTagIDs({QStringLiteral("T1")});
    viewModel.appear();
    viewModel.startAddingTag();
    viewModel.setEditingName(QStringLiteral("Lost"));
    viewModel.disappear();
    EXPECT_FALSE(viewModel.isEditing());
    EXPECT_EQ(stores.store->userData().tags().size(), 1u);
    ASSERT_EQ(completed.count(), 1);
    EXPECT_EQ(completed.at(0).at(0).toStringList(), QStringList{QStringLiteral("T1")});
}

TEST_F(TagListViewModelTest, DeletingATagTakesItOffEveryDecision) {
    const std::vector<std::string> keys = ranks(2);
    stores.install({decision("A", keys[0], std::vector<std::string>{"T1", "T2"})},
                   {tag("T1", keys[0]), tag("T2", keys[1])}, "T1");
    viewModel.deleteTag(QStringLiteral("T1"));
    EXPECT_EQ(rowIDs(), std::vector<std::string>{"T2"});
    EXPECT_EQ(stores.store->userData().zerezozu("A")->tags(),
              std::optional(std::vector<std::string>{"T2"}));
    EXPECT_EQ(stores.store->userData().keyTagID(), std::string(Tag::allID));
}

TEST(TagIDList, FollowsTheTagOrderAndDropsUnknownIDs) {
    ZerezozuCore::UserData data;
    const std::vector<std::string> keys = ranks(3);
    data.setTags({tag("C", keys[2]), tag("A", keys[0]), tag("B", keys[1])});
    EXPECT_EQ(tagIDList(std::set<std::string>{"C", "GONE", "A"}, data),
              (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(tagIDList(QStringList{"B", "B", "C"}, data), (std::vector<std::string>{"B", "C"}));
    EXPECT_TRUE(tagIDList(std::set<std::string>{}, data).empty());
    EXPECT_TRUE(tagIDList(std::set<std::string>{"GONE"}, data).empty());
}

} // namespace
