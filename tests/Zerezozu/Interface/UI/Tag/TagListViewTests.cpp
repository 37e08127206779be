#include "Zerezozu/Interface/UI/Common/Look.h"
#include "Zerezozu/Interface/UI/Presentation/PresentedScreen.h"
#include "Zerezozu/Interface/UI/Tag/TagListViewModel.h"
#include "tests/Support/Eventually.h"
#include "tests/Support/PresentationScene.h"
#include "tests/Zerezozu/Interface/UI/ZerezozuList/ListTestSupport.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace ListTest;

namespace {

// The chooser is left, in every way it can be, after this much of the user's doing.
enum class WayOut { closeButton, swipeDown, backButton, editModeClose };

const QByteArray stackContent = R"(
    Component { id: tagPage; TagListView {} }
    StackView {
        objectName: "stack"
        anchors.fill: parent
        initialItem: Item {}
        function pushTags(store, ids) {
            return push(tagPage, {"zerezozuStore": store, "preselectedTagIDs": ids,
                                  "isPresentedModally": false})
        }
    }
)";

class TagChooserWayOutTest : public ::testing::TestWithParam<WayOut> {};

TEST_P(TagChooserWayOutTest, TheCompletionRunsOnce) {
    Stores stores;
    const std::vector<std::string> keys = ranks(2);
    stores.install({}, {tag("T1", keys[0], "#ff453a"), tag("T2", keys[1])});
    PresentationScene scene{stackContent, {.virtualTime = false}};
    ASSERT_TRUE(scene.window);
    const QStringList preselection{QStringLiteral("T2"), QStringLiteral("GONE")};
    const WayOut way = GetParam();

    QQuickItem *page = nullptr;
    QPointer<PresentedScreen> screen;
    if (way == WayOut::backButton) {
        QVariant pushed;
        QMetaObject::invokeMethod(scene.find(QStringLiteral("stack")), "pushTags",
                                  Q_RETURN_ARG(QVariant, pushed),
                                  Q_ARG(QVariant, QVariant::fromValue(stores.store.get())),
                                  Q_ARG(QVariant, QVariant(preselection)));
        page = pushed.value<QQuickItem *>();
        ASSERT_TRUE(scene.waitUntilIdle(scene.find<QObject>(QStringLiteral("stack"))));
    } else {
        QQmlComponent component(&scene.engine);
        component.setData("import Zerezozu\nTagListView {}", QUrl());
        screen = scene.host->presentComponent(
            &component,
            {{QStringLiteral("zerezozuStore"), QVariant::fromValue(stores.store.get())},
             {QStringLiteral("preselectedTagIDs"), preselection},
             {QStringLiteral("isPresentedModally"), true}},
            PresentedScreen::Style::Sheet, false);
        ASSERT_NE(screen, nullptr);
        page = screen->contentItem();
    }
    ASSERT_NE(page, nullptr);
    QSignalSpy completed(page, SIGNAL(completed(QVariant)));
    auto *tagModel = page->property("viewModel").value<TagListViewModel *>();
    ASSERT_NE(tagModel, nullptr);
    scene.waitForFrame();
    tagModel->toggleSelection(QStringLiteral("T1"));

    switch (way) {
    case WayOut::closeButton:
        scene.capture(QStringLiteral("tag-list"));
        scene.tap(scene.find(QStringLiteral("tagCloseButton")));
        break;
    case WayOut::swipeDown:
        screen->requestInteractiveDismissal();
        break;
    case WayOut::backButton:
        EXPECT_FALSE(scene.find(QStringLiteral("tagCloseButton"))->isVisible());
        scene.tap(scene.find(QStringLiteral("tagBackButton")));
        break;
    case WayOut::editModeClose:
        scene.tap(scene.find(QStringLiteral("tagAddCell")));
        ASSERT_TRUE(tagModel->isEditing());
        tagModel->setEditingName(QStringLiteral("Dropped"));
        tagModel->setEditingColor(QColor(0x0d, 0x84, 0xfe));
        scene.capture(QStringLiteral("tag-editor"));
        // No Close button while editing: the sheet is swiped away.
        EXPECT_FALSE(scene.find(QStringLiteral("tagCloseButton"))->isVisible());
        screen->requestInteractiveDismissal();
        break;
    }
    ASSERT_TRUE(eventually([&] { return completed.count() == 1; }, 5000));
    PresentationScene::settle();
    // A second completion would come within a few frames.
    ASSERT_TRUE(scene.waitForFrames(3));
    EXPECT_EQ(completed.count(), 1);
    EXPECT_EQ(completed.at(0).at(0).toStringList(),
              (QStringList{QStringLiteral("GONE"), QStringLiteral("T1"), QStringLiteral("T2")}));
    // An edit under way is dropped, never stored.
    EXPECT_EQ(stores.store->userData().tags().size(), 2u);
}

// Adding, renaming, recolouring, reordering and deleting tags on the screen itself.
class TagManagementTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scene.window);
        const std::vector<std::string> keys = ranks(3);
        stores.install(
            {}, {tag("T1", keys[0], "#ff453a"), tag("T2", keys[1]), tag("T3", keys[2], "#0d84fe")});
        QVariant pushed;
        QMetaObject::invokeMethod(scene.find(QStringLiteral("stack")), "pushTags",
                                  Q_RETURN_ARG(QVariant, pushed),
                                  Q_ARG(QVariant, QVariant::fromValue(stores.store.get())),
                                  Q_ARG(QVariant, QVariant(QStringList{QStringLiteral("T3")})));
        page = pushed.value<QQuickItem *>();
        ASSERT_NE(page, nullptr);
        tagModel = page->property("viewModel").value<TagListViewModel *>();
        ASSERT_NE(tagModel, nullptr);
        ASSERT_TRUE(scene.waitUntilIdle(scene.find<QObject>(QStringLiteral("stack"))));
    }

    // The rows are made again from the store after each change.
    QQuickItem *cell(int index) const {
        return scene.find(QStringLiteral("tagCell") + QString::number(index));
    }
    // The named item inside one row (every row has one of each).
    QQuickItem *inCell(int index, const char *name) const {
        return findInTree<QQuickItem>(cell(index), QString::fromLatin1(name));
    }
    void grabBoth(const QString &name) { scene.captureBoth(name); }
    void swipeOpen(int index) { ASSERT_TRUE(scene.swipeOpen(cell(index), 0.6, 200)); }
    // The editor's name field, once it has taken the focus by itself.
    QQuickItem *focusedNameField() {
        QQuickItem *field = scene.find(QStringLiteral("tagNameField"));
        EXPECT_NE(field, nullptr);
        EXPECT_TRUE(eventually([field] { return field && field->hasActiveFocus(); }));
        return field;
    }
    std::optional<ZerezozuCore::Tag> stored(const std::string &id) const {
        return stores.store->userData().tag(id);
    }

    Stores stores;
    PresentationScene scene{stackContent, {.virtualTime = false}};
    QQuickItem *page = nullptr;
    TagListViewModel *tagModel = nullptr;
};

TEST_F(TagManagementTest, AddsATagWithANameAndAColour) {
    grabBoth(QStringLiteral("tag-list-pushed"));
    scene.tap(scene.find(QStringLiteral("tagAddCell")));
    ASSERT_TRUE(tagModel->isEditing());
    EXPECT_FALSE(scene.find(QStringLiteral("tagBackButton"))->isVisible());
    focusedNameField();
    scene.type(QStringLiteral("Errands"));
    scene.tap(scene.find(QStringLiteral("swatch1"))); // red
    grabBoth(QStringLiteral("tag-color-picker"));
    scene.tap(scene.find(QStringLiteral("tagSaveButton")));
    EXPECT_FALSE(tagModel->isEditing());
    ASSERT_EQ(stores.tagOrder().size(), 4u);
    const std::optional<ZerezozuCore::Tag> added = stored(stores.tagOrder().front());
    ASSERT_TRUE(added);
    EXPECT_EQ(added->name(), "Errands");
    EXPECT_EQ(added->color(), std::optional<std::string>("#ff453a"));
    scene.waitForFrame();
    EXPECT_EQ(inCell(0, "tagName")->property("text").toString(), QStringLiteral("Errands"));
    // The rows still make one section whose first and last rows alone round its corners.
    const auto cornerRadius = [&](int index) {
        return cell(index)->property("background").value<QQuickItem *>()->property("radius");
    };
    EXPECT_GT(cornerRadius(0).toDouble(), 0);
    EXPECT_EQ(cornerRadius(1).toDouble(), 0);
    EXPECT_EQ(cornerRadius(2).toDouble(), 0);
    EXPECT_GT(cornerRadius(3).toDouble(), 0);
}

// A right click opens the tag's menu and leaves the choice as it was; a left click toggles it.
TEST_F(TagManagementTest, ARightClickOnlyOpensTheMenu) {
    // A row made anew (as a toggled choice does) takes its menu with it.
    const QPointer<QObject> menu = findInTree<QObject>(cell(0), QStringLiteral("tagContextMenu"));
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(scene.window, Qt::RightButton, {}, scene.centreOf(inCell(0, "tagName")));
    PresentationScene::settle();
    EXPECT_EQ(tagModel->selectedTagIDs(), QStringList{QStringLiteral("T3")});
    ASSERT_TRUE(eventually([&menu] { return menu && menu->property("opened").toBool(); }));
    QTest::keyClick(scene.window, Qt::Key_Escape);
    ASSERT_TRUE(eventually([&menu] { return menu && !menu->property("visible").toBool(); }));
    scene.tap(inCell(0, "tagName"));
    EXPECT_EQ(tagModel->selectedTagIDs(),
              (QStringList{QStringLiteral("T1"), QStringLiteral("T3")}));
}

TEST_F(TagManagementTest, RenamesAndRecoloursFromTheMenuAndCancelsFromTheSwipe) {
    auto *menu = findInTree<QObject>(cell(0), QStringLiteral("tagContextMenu"));
    ASSERT_NE(menu, nullptr);
    scene.longPress(cell(0), [menu] { return menu->property("visible").toBool(); }); // T1
    ASSERT_TRUE(eventually([menu] { return menu->property("opened").toBool(); }));
    grabBoth(QStringLiteral("tag-context-menu"));
    scene.tap(inCell(0, "tagMenuEdit"));
    ASSERT_TRUE(tagModel->isEditing());
    QQuickItem *field = focusedNameField();
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("Tag T1"));
    // The red swatch is the chosen one.
    EXPECT_TRUE(scene.find(QStringLiteral("swatch1"))->property("isChosen").toBool());
    grabBoth(QStringLiteral("tag-editor-existing"));
    QTest::keyClick(scene.window, Qt::Key_A, Qt::ControlModifier);
    scene.type(QStringLiteral(" Home "));
    scene.tap(scene.find(QStringLiteral("swatch0"))); // clear: no colour
    scene.tap(scene.find(QStringLiteral("tagSaveButton")));
    ASSERT_TRUE(stored("T1"));
    EXPECT_EQ(stored("T1")->name(), " Home "); // as typed
    EXPECT_EQ(stored("T1")->color(), std::nullopt);
    EXPECT_EQ(stores.tagOrder(), (std::vector<std::string>{"T1", "T2", "T3"}));

    swipeOpen(1); // T2
    grabBoth(QStringLiteral("tag-swipe"));
    scene.tap(inCell(1, "tagSwipeEdit"));
    ASSERT_TRUE(tagModel->isEditing());
    focusedNameField();
    scene.type(QStringLiteral("Dropped"));
    scene.tap(scene.find(QStringLiteral("tagCancelButton")));
    EXPECT_FALSE(tagModel->isEditing());
    EXPECT_EQ(stored("T2")->name(), "Tag T2");
}

TEST_F(TagManagementTest, DragsARowToTheEnd) {
    QQuickItem *handle = inCell(0, "tagReorderHandle");
    ASSERT_NE(handle, nullptr);
    scene.drag(scene.centreOf(handle), QPoint(0, 300));
    PresentationScene::settle();
    EXPECT_EQ(stores.tagOrder(), (std::vector<std::string>{"T2", "T3", "T1"}));
}

TEST_F(TagManagementTest, TheSwipeDeleteAsksAndTheMenuDeleteDoesNot) {
    swipeOpen(2); // T3
    scene.tap(inCell(2, "tagSwipeDelete"));
    auto *confirmation = findInTree<QObject>(cell(2), QStringLiteral("tagDeleteConfirmation"));
    ASSERT_TRUE(eventually([confirmation] { return confirmation->property("opened").toBool(); }));
    grabBoth(QStringLiteral("tag-delete-confirmation"));
    EXPECT_TRUE(stored("T3"));
    scene.tap(inCell(2, "confirmDeleteButton"));
    PresentationScene::settle();
    EXPECT_FALSE(stored("T3"));

    auto *menu = findInTree<QObject>(cell(0), QStringLiteral("tagContextMenu"));
    ASSERT_NE(menu, nullptr);
    scene.longPress(cell(0), [menu] { return menu->property("visible").toBool(); }); // T1
    ASSERT_TRUE(eventually([menu] { return menu->property("opened").toBool(); }));
    scene.tap(inCell(0, "tagMenuDelete"));
    PresentationScene::settle();
    EXPECT_EQ(stores.tagOrder(), (std::vector<std::string>{"T2"}));
    // The preselected T3 was deleted and still goes back with the selection.
    EXPECT_EQ(tagModel->selectedTagIDs(), (QStringList{QStringLiteral("T3")}));
}

INSTANTIATE_TEST_SUITE_P(Ways, TagChooserWayOutTest,
                         ::testing::Values(WayOut::closeButton, WayOut::swipeDown,
                                           WayOut::backButton, WayOut::editModeClose),
                         [](const ::testing::TestParamInfo<WayOut> &row) {
                             switch (row.param) {
                             case WayOut::closeButton:
                                 return std::string("closeButton");
                             case WayOut::swipeDown:
                                 return std::string("swipeDown");
                             case WayOut::backButton:
                                 return std::string("backButton");
                             case WayOut::editModeClose:
                                 return std::string("editMode");
                             }
                             return std::string();
                         });

} // namespace
