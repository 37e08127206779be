#include "Zerezozu/Domain/Store/ZerezozuSaving.h"
#include "Zerezozu/Interface/UI/Presentation/PresentedScreen.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/ZerezozuEditorSheet.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/ZerezozuEditorViewModel.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/ZerezozuEditorViewState.h"
#include "tests/Support/PresentationScene.h"
#include "tests/Support/TemporaryStorage.h"
#include "tests/Zerezozu/Interface/UI/ZerezozuEditor/EditorFixtures.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

class RecordingSheetSaving final : public ZerezozuSaving {
public:
    void save(const ZerezozuCore::Zerezozu &zerezozu) override { saved.push_back(zerezozu); }
    std::vector<ZerezozuCore::Zerezozu> saved;
};

ZerezozuCore::Zerezozu lunch() {
    return ZerezozuCore::Zerezozu({.name = "Lunch",
                                   .options = {ZerezozuCore::Option({.name = "Soup"}),
                                               ZerezozuCore::Option({.name = "Salad"})}});
}

class EditorSheet : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(scene.host, nullptr);
        sheet.setHost(scene.host);
        sheet.setZerezozuSaving(&saving);
    }
    void TearDown() override {
        sheet.dismiss();
        waitUntilClosed();
    }

    void presentAndWait(const std::optional<ZerezozuCore::Zerezozu> &zerezozu) {
        ASSERT_TRUE(presentEditorSheet(sheet, zerezozu));
    }
    bool waitUntilClosed() {
        return QTest::qWaitFor([this] { return !sheet.isPresented(); }, 3000);
    }
    // The user swipes the sheet down; true when it went.
    bool swipeDown() {
        sheet.screen()->requestInteractiveDismissal();
        return QTest::qWaitFor([this] { return !sheet.isPresented(); }, 1000);
    }

    TemporaryHome m_home;
    PresentationScene scene;
    RecordingSheetSaving saving;
    ZerezozuEditorSheet sheet;
};

TEST_F(EditorSheet, anUntouchedEditorClosesAtOnce) {
    presentAndWait(lunch());
    EXPECT_EQ(sheet.editingZerezozuId(),
              QString::fromStdString(sheet.viewModel()->zerezozu().id()));
    EXPECT_FALSE(sheet.present(lunch())) << "one editor at a time";
    EXPECT_TRUE(swipeDown());

    presentAndWait(std::nullopt);
    sheet.viewState()->cancel();
    EXPECT_FALSE(sheet.viewState()->isPresentingSaveAlert());
    EXPECT_TRUE(waitUntilClosed());
    EXPECT_TRUE(saving.saved.empty());
}

TEST_F(EditorSheet, unsavedChangesVetoTheSwipeAndAskOnCancel) {
    presentAndWait(lunch());
    ZerezozuEditorViewModel *const model = sheet.viewModel();
    model->setName(QStringLiteral("Dinner"));

    EXPECT_FALSE(swipeDown()) << "an edited decision keeps the sheet up";
    sheet.viewState()->cancel();
    EXPECT_TRUE(sheet.viewState()->isPresentingSaveAlert());
    EXPECT_FALSE(swipeDown()) << "nor can the question be swiped away";
    sheet.viewState()->continueEditing();
    EXPECT_FALSE(sheet.viewState()->isPresentingSaveAlert());
    EXPECT_TRUE(sheet.isPresented());

    // Undoing the edit by hand makes it closable again.
    model->setName(QStringLiteral("Lunch"));
    EXPECT_TRUE(sheet.canDismissInteractively());
    model->setName(QStringLiteral("Supper"));

    sheet.viewState()->cancel();
    sheet.viewState()->discardChanges();
    EXPECT_TRUE(waitUntilClosed());
    EXPECT_TRUE(saving.saved.empty()) << "discarding writes nothing";
}

TEST_F(EditorSheet, searchAndBulkEntryAlsoKeepTheSheetUp) {
    presentAndWait(lunch());
    ZerezozuEditorViewModel *const model = sheet.viewModel();
    model->setSearchPresented(true);
    EXPECT_FALSE(swipeDown());
    model->setSearchPresented(false);
    sheet.viewState()->setQuickEditorShown(true);
    EXPECT_FALSE(swipeDown());
    sheet.viewState()->setQuickEditorShown(false);
    EXPECT_TRUE(swipeDown());
}

TEST_F(EditorSheet, savingHandsTheDecisionToTheStoreAndCloses) {
    presentAndWait(lunch());
    sheet.viewModel()->setName(QStringLiteral("Dinner"));
    QSignalSpy dismissed(&sheet, &ZerezozuEditorSheet::dismissed);
    sheet.viewState()->save();
    EXPECT_TRUE(waitUntilClosed());
    ASSERT_EQ(dismissed.size(), 1);
    EXPECT_TRUE(dismissed.at(0).at(0).toBool());
    // The save runs as queued work of the main scheduler.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            scene.scheduler.runUntilIdle();
            return !saving.saved.empty();
        },
        1000));
    EXPECT_EQ(saving.saved.front().name(), "Dinner");
}

TEST_F(EditorSheet, anEmptyNameKeepsTheEditorOpenAndFocusesTheName) {
    presentAndWait(lunch());
    sheet.viewModel()->setName(QString());
    sheet.viewState()->save();
    EXPECT_TRUE(sheet.isPresented());
    EXPECT_EQ(sheet.viewState()->focusedField(), QStringLiteral("name"));
    EXPECT_TRUE(sheet.viewModel()->pendingUIActions().empty()) << "the requests were carried out";
}

} // namespace

// Escape works as on a desktop wherever the focus is: in the name field it asks about the
// unsaved changes, and again it answers "continue editing"; in the option search it ends the
// search; an untouched editor closes.
TEST_F(EditorSheet, escapeAsksClosesTheQuestionAndEndsTheSearchFromAFocusedField) {
    presentAndWait(lunch());
    ZerezozuEditorViewState *const state = sheet.viewState();
    state->setFocusedField(QStringLiteral("name"));
    QQuickItem *nameField = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            nameField = scene.window->activeFocusItem();
            return nameField && nameField->inherits("QQuickTextInput");
        },
        2000));
    scene.type(QStringLiteral(" time"));
    ASSERT_EQ(sheet.viewModel()->name(), QStringLiteral("Lunch time"));

    QTest::keyClick(scene.window, Qt::Key_Escape);
    EXPECT_TRUE(state->isPresentingSaveAlert()) << "the edit is not thrown away unasked";
    // The question is answered from the name field too.
    state->setFocusedField(QStringLiteral("name"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return nameField->hasActiveFocus(); }, 2000));
    QTest::keyClick(scene.window, Qt::Key_Escape);
    EXPECT_FALSE(state->isPresentingSaveAlert());
    EXPECT_TRUE(sheet.isPresented());
    EXPECT_EQ(sheet.viewModel()->name(), QStringLiteral("Lunch time"));

    sheet.viewModel()->setName(QStringLiteral("Lunch"));
    sheet.viewModel()->setSearchPresented(true);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *focused = scene.window->activeFocusItem();
            return focused && focused->objectName() == QLatin1String("optionSearchField");
        },
        2000));
    QTest::keyClick(scene.window, Qt::Key_Escape);
    EXPECT_FALSE(sheet.viewModel()->isSearchPresented());
    EXPECT_TRUE(sheet.isPresented()) << "the first Escape ends the search only";
    QTest::keyClick(scene.window, Qt::Key_Escape);
    EXPECT_TRUE(waitUntilClosed());
}
