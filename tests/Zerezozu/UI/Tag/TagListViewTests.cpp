/*
 * Leaves the tag chooser by each route in WayOut and checks that its completed signal fires once,
 * with the whole selection. The parameter decides how the page is built, pushed on a StackView for
 * the back button and presented as a sheet otherwise, and then which control or gesture closes it.
 * In between, both kinds share the same steps: the signal is spied on, then T1 is toggled through
 * the view model. The store is read at the end to show that a half-made tag was not kept.
 */
#include "../ZerezozuList/ListTestSupport.h"
#include "../ZerezozuList/QmlScene.h"
#include "Zerezozu/UI/Presentation/PresentedScreen.h"
#include "Zerezozu/UI/Tag/TagListViewModel.h"

#include <QPointer>
#include <gtest/gtest.h>

using namespace ListTest;

namespace {

// The chooser is left, in every way it can be, after this much of the user's doing.
enum class WayOut { closeButton, swipeDown, backButton, editModeClose };

// The empty first item gives the chooser something to be popped back to, since a StackView does
// not pop its last item. pushTags returns the page it pushed, so the test can reach it.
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
    QmlScene scene(stackContent);
    ASSERT_TRUE(scene.window);
    // GONE is not among the installed tags, yet it is expected back in the result: an unknown ID
    // given in the preselection must not be lost.
    const QStringList preselection{QStringLiteral("T2"), QStringLiteral("GONE")};
    const WayOut way = GetParam();

    QQuickItem *page = nullptr;
    QPointer<PresentedScreen> screen;
    if (way == WayOut::backButton) {
        QVariant pushed;
        // A function written in QML is called by name, and its arguments and its result all travel
        // as QVariant.
        QMetaObject::invokeMethod(scene.find(QStringLiteral("stack")), "pushTags",
                                  Q_RETURN_ARG(QVariant, pushed),
                                  Q_ARG(QVariant, QVariant::fromValue(stores.store.get())),
                                  Q_ARG(QVariant, QVariant(preselection)));
        page = pushed.value<QQuickItem *>();
    } else {
        // The component lives only to the end of this branch, while the page made from it is used
        // until the sheet closes.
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
    // The signal is declared in QML, so it is named by its text signature. The spy must exist
    // before the way out is taken, or the completion could be missed.
    QSignalSpy completed(page, SIGNAL(completed(QVariant)));
    auto *tagModel = page->property("viewModel").value<TagListViewModel *>();
    ASSERT_NE(tagModel, nullptr);
    scene.waitForFrame();
    tagModel->toggleSelection(QStringLiteral("T1"));

    switch (way) {
    case WayOut::closeButton:
        scene.grab(QStringLiteral("tag-list"));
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
        scene.grab(QStringLiteral("tag-editor"));
        // No Close button while editing: the sheet is swiped away.
        EXPECT_FALSE(scene.find(QStringLiteral("tagCloseButton"))->isVisible());
        screen->requestInteractiveDismissal();
        break;
    }
    QTRY_COMPARE_WITH_TIMEOUT(completed.count(), 1, 5000);
    // A count of 1 could still grow, so events, deferred deletions and another 50 ms go by before
    // it is read again.
    QmlScene::settle();
    QTest::qWait(50);
    EXPECT_EQ(completed.count(), 1);
    // The order counts too: T2 and GONE went in, T1 was added, and the list comes back sorted.
    EXPECT_EQ(completed.at(0).at(0).toStringList(),
              (QStringList{QStringLiteral("GONE"), QStringLiteral("T1"), QStringLiteral("T2")}));
    // An edit under way is dropped, never stored.
    EXPECT_EQ(stores.store->userData().tags().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Ways, TagChooserWayOutTest,
                         ::testing::Values(WayOut::closeButton, WayOut::swipeDown,
                                           WayOut::backButton, WayOut::editModeClose),
                         [](const ::testing::TestParamInfo<WayOut> &row) {
                             // These names end the test names, so they must be unique and hold
                             // only letters, digits or underscores.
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
