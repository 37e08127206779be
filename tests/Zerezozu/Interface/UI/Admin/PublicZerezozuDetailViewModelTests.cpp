/*
 * Drives the moderator's detail screen through its view model with requests answered by hand, and
 * checks the plain functions that choose buttons, paging state and option texts. Appearing or
 * paging sends a load, and actions send their own requests. Calls are addressed by the order in
 * which they were sent, so adding a request to a test shifts the indexes after it. After a reply,
 * a test waits for a visible change, or lets the event loop run briefly when nothing is expected
 * to change.
 */
#include "ModerationTestSupport.h"
#include "Packages/SpinWheel/Sources/Palettes/WheelPalette.h"
#include "Zerezozu/Domain/Services/ZerezozuError.h"
#include "Zerezozu/Interface/UI/Admin/PublicZerezozuDetailViewModel.h"
#include "tests/Support/Eventually.h"
#include "tests/Zerezozu/Interface/UI/Common/LogCapture.h"

#include <QSignalSpy>
#include <QVariantMap>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using ModerationTest::detail;
using ModerationTest::ScriptedModeration;

namespace {

// A detail screen over scripted requests, paging through `ids` from the first.
struct DetailScreen {
    explicit DetailScreen(const QStringList &ids) {
        model.setZerezozuIDs(ids);
        // The list goes in first, so the current id is already a member when it is set. An empty
        // list gives an empty id.
        model.setCurrentZerezozuID(ids.value(0));
    }

    // Waits until the request number `index` has been made.
    const ScriptedModeration::Call &call(std::size_t index) const {
        // A request that never comes fails here, and at() then throws instead of reading past the
        // end.
        EXPECT_TRUE(eventually([&] { return service->calls.size() > index; }));
        return service->calls.at(index);
    }
    // Lets the answers that are in arrive.
    static void settle() { QTest::qWait(20); }
    QString shownID() const {
        return model.zerezozu() ? QString::fromStdString(model.zerezozu()->id) : QString();
    }

    // Declared before the model, whose initializer passes it on; members are built in this order.
    std::shared_ptr<ScriptedModeration> service = std::make_shared<ScriptedModeration>();
    PublicZerezozuDetailViewModel model{PublicZerezozuDetailViewModel::Environment{service}};
};

// Joins action and colour into one text, such as "approve:systemGreen", so a case compares order,
// actions and colours at once.
std::vector<std::string> actionsOf(const std::vector<ModerationButton> &buttons) {
    std::vector<std::string> actions;
    for (const ModerationButton &button : buttons) {
        actions.push_back(button.action.toStdString() + ":" + button.colorName.toStdString());
    }
    return actions;
}

} // namespace

TEST(ModerationControlsTest, EachStateOffersItsActions) {
    using S = ZerezozuState;
    struct Case {
        S state;
        bool blocked;
        bool featured;
        std::vector<std::string> actions;
    };
    // The flags matter for a published decision: when blocked it gets neither feature button,
    // otherwise featured picks between feature and unfeature. Pending and rejected show the same
    // buttons with both flags set as with none, and shared and unknown offer nothing.
    const Case cases[] = {
        {S::pending, false, false, {"reject:systemRed", "approve:systemGreen"}},
        {S::pending, true, true, {"reject:systemRed", "approve:systemGreen"}},
        {S::published, false, false, {"reject:systemRed", "feature:systemYellow"}},
        {S::published, false, true, {"reject:systemRed", "unfeature:systemOrange"}},
        {S::published, true, false, {"reject:systemRed"}},
        {S::published, true, true, {"reject:systemRed"}},
        {S::rejected, false, false, {"approve:systemGreen"}},
        {S::rejected, true, true, {"approve:systemGreen"}},
        {S::shared, false, false, {}},
        {S::unknown, false, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.state)) + (c.blocked ? " blocked" : "") +
                     (c.featured ? " featured" : ""));
        EXPECT_EQ(actionsOf(moderationButtons(c.state, c.blocked, c.featured)), c.actions);
    }
}

TEST(ModerationControlsTest, PagingFollowsThePositionInTheList) {
    const std::vector<std::string> ids{"a", "b", "c"};
    struct Case {
        std::optional<std::string> current;
        bool previous;
        bool next;
        const char *position;
    };
    // The position is the index plus one, so "b" gives 2 of 3. An id outside the list, or none,
    // shows a dash and allows neither direction instead of falling back to the first entry.
    const Case cases[] = {
        {"a", false, true, "1 / 3"},
        {"b", true, true, "2 / 3"},
        {"c", true, false, "3 / 3"},
        {"z", false, false, "\u2013 / 3"},
        {std::nullopt, false, false, "\u2013 / 3"},
    };
    for (const Case &c : cases) {
        const ZerezozuDetailNavigationState navigation{c.current};
        SCOPED_TRACE(c.current.value_or("none"));
        EXPECT_EQ(navigation.canGoPrevious(ids), c.previous);
        EXPECT_EQ(navigation.canGoNext(ids), c.next);
        EXPECT_EQ(navigation.positionText(ids), QString::fromUtf8(c.position));
    }
}

TEST(PublicZerezozuDetailViewModelTest, ShowsWhatLoadedAndPagesWithoutPagingControlsForOneID) {
    DetailScreen one({QStringLiteral("a")});
    EXPECT_FALSE(one.model.showsPaging());
    EXPECT_EQ(one.model.formContent(), PublicZerezozuDetailViewModel::FormContent::Empty);
    one.model.appear();
    // Checked without waiting: appear has to switch to loading before it returns.
    EXPECT_EQ(one.model.formContent(), PublicZerezozuDetailViewModel::FormContent::Loading);
    EXPECT_TRUE(one.model.actionButtons().isEmpty()) << "no actions while loading";
    one.call(0).answer(detail("a"));
    ASSERT_TRUE(eventually([&] { return one.model.hasZerezozu(); }));
    EXPECT_EQ(one.model.zerezozuName(), "Decision a");
    EXPECT_EQ(one.model.zerezozuIcon(), QStringLiteral("🎲"));
    EXPECT_EQ(one.model.actionButtons().size(), 2);
    EXPECT_EQ(one.model.optionsHeader(), "Options (2)");

    // A screen made without an id closes at once.
    PublicZerezozuDetailViewModel empty{
        PublicZerezozuDetailViewModel::Environment{std::make_shared<ScriptedModeration>()}};
    QSignalSpy dismissed(&empty, &PublicZerezozuDetailViewModel::dismissRequested);
    empty.appear();
    // Read right after appear, so the dismissal has to come from within that call.
    EXPECT_EQ(dismissed.count(), 1);
}

// A reply that comes in after the screen paged on belongs to a decision no longer shown: it
// neither replaces what is on screen nor sets its error.
TEST(PublicZerezozuDetailViewModelTest, AReplyForAnEarlierPageIsDropped) {
    // Dropped replies change nothing on screen, so the log is where the test can see them.
    LogCapture log;
    DetailScreen screen({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    screen.model.appear();
    screen.call(0).answer(detail("a"));
    ASSERT_TRUE(eventually([&] { return screen.model.hasZerezozu(); }));

    // An approval of "a" answers while "b" loads, and after.
    screen.model.perform(QStringLiteral("approve"));
    // Two approvals, requests 1 and 2, so that one can answer during the load of b and the other
    // after it. Paging on then makes that load request 3.
    screen.model.perform(QStringLiteral("approve"));
    screen.model.goNext();
    EXPECT_EQ(screen.call(3).operation, "detail");
    screen.call(1).answer(detail("a", ZerezozuState::published));
    // Nothing should change, so there is no condition to wait for; the loop just runs long enough
    // for the reply to arrive.
    DetailScreen::settle();
    EXPECT_FALSE(screen.model.hasZerezozu()) << "the load of b is still running";
    EXPECT_TRUE(screen.model.isLoading());
    screen.call(3).answer(detail("b"));
    ASSERT_TRUE(eventually([&] { return screen.model.hasZerezozu(); }));
    screen.call(2).answer(detail("a", ZerezozuState::published));
    DetailScreen::settle();
    EXPECT_EQ(screen.shownID(), "b");
    // The late approval carried the published state, so pending shows that it did not get through.
    EXPECT_EQ(screen.model.zerezozu()->state, ZerezozuState::pending);
    EXPECT_EQ(screen.model.zerezozuName(), "Decision b");
    EXPECT_EQ(log.linesContaining("dropped").size(), 2U);

    // A failure of b's action after paging to c leaves c's screen without an error.
    screen.model.perform(QStringLiteral("approve"));
    screen.model.goNext();
    screen.call(4).fail(
        std::make_exception_ptr(ZerezozuError(ZerezozuError::ErrorCode::forbidden, "no")));
    screen.call(5).answer(detail("c"));
    ASSERT_TRUE(eventually([&] { return screen.shownID() == "c"; }));
    DetailScreen::settle();
    EXPECT_FALSE(screen.model.errorMessage());
    EXPECT_EQ(log.linesContaining("Failed to approve decision").size(), 1U) << "still logged";

    // A load overtaken by the next one shows nothing of its own, whenever it answers.
    screen.model.goPrevious();
    // From c to b and on to a: the load of b is request 6 and that of a is request 7. The newer
    // one is answered first, so the older arrives when a is already shown.
    screen.model.goPrevious();
    screen.call(7).answer(detail("a"));
    ASSERT_TRUE(eventually([&] { return screen.shownID() == "a"; }));
    screen.call(6).answer(detail("b"));
    DetailScreen::settle();
    EXPECT_EQ(screen.shownID(), "a");
}

TEST(PublicZerezozuDetailViewModelTest, AnActionsReplyReplacesTheDetailAndAFailureShowsAlone) {
    DetailScreen screen({QStringLiteral("a")});
    screen.model.appear();
    screen.call(0).answer(detail("a"));
    ASSERT_TRUE(eventually([&] { return screen.model.hasZerezozu(); }));

    screen.model.perform(QStringLiteral("reject"));
    EXPECT_EQ(screen.model.moderationAction(), "reject") << "reject asks for a reason first";
    // Only the load so far: performing reject asks for a reason and sends nothing until
    // confirmReason.
    EXPECT_EQ(screen.service->calls.size(), 1U);
    screen.model.confirmReason(QStringLiteral("reject"), QStringLiteral("other"),
                               QStringLiteral("too vague"));
    EXPECT_EQ(screen.model.moderationAction(), "");
    EXPECT_EQ(screen.call(1).reasonCode, "other");
    EXPECT_EQ(screen.call(1).reasonDetail, "too vague");
    AdminZerezozuDetail rejected = detail("a", ZerezozuState::rejected);
    rejected.rejectionReasonCode = "unsuitable_for_gallery";
    screen.call(1).answer(rejected);
    ASSERT_TRUE(
        eventually([&] { return screen.model.zerezozu()->state == ZerezozuState::rejected; }));
    // The reply's detail decides the buttons, and a rejected decision offers approve alone.
    EXPECT_EQ(screen.model.actionButtons().size(), 1);

    screen.model.perform(QStringLiteral("approve"));
    screen.call(2).fail(std::make_exception_ptr(
        ZerezozuError(ZerezozuError::ErrorCode::forbidden, "This account may not moderate")));
    ASSERT_TRUE(eventually([&] { return screen.model.errorMessage().has_value(); }));
    // The error takes over the form, but the last detail is kept, which is why its approve button
    // remains.
    EXPECT_EQ(screen.model.formContent(), PublicZerezozuDetailViewModel::FormContent::Failed);
    EXPECT_EQ(screen.model.actionButtons().size(), 1) << "the actions stay offered";
}

// Counted lengths and the limits are checked before anything is sent.
TEST(PublicZerezozuDetailViewModelTest, UpdateSendsOnlyChangedContentWithinTheLimits) {
    DetailScreen screen({QStringLiteral("a")});
    screen.model.appear();
    screen.call(0).answer(detail("a"));
    ASSERT_TRUE(eventually([&] { return screen.model.hasZerezozu(); }));
    EXPECT_FALSE(screen.model.canUpdate()) << "nothing changed";

    const auto letters = [](int count, const QString &each = QStringLiteral("a")) {
        return each.repeated(count);
    };
    // Two UTF-16 units that count as one character, so 256 of them are 512 units and still fit the
    // name.
    const QString heart = QStringLiteral("\u2764\uFE0F");
    struct Case {
        const char *name;
        QString title;
        std::optional<QString> icon;
        std::optional<QString> description;
        bool canUpdate;
    };
    const std::optional<QString> icon = QStringLiteral("🎲");
    const std::optional<QString> about = QStringLiteral("About a");
    // The limits are 256 for the name, 16 for the icon and 2000 for the description, each tried at
    // the edge and one beyond it. The name is trimmed before it is compared with the loaded one,
    // so spaces added around it are no change.
    const Case cases[] = {
        {"name of 256", letters(256), icon, about, true},
        {"name of 257", letters(257), icon, about, false},
        {"256 hearts with their selector", letters(256, heart), icon, about, true},
        {"only whitespace", QStringLiteral(" \u3000\t"), icon, about, false},
        {"only spaces added around", QStringLiteral("  Decision a "), icon, about, false},
        {"icon of 16", QStringLiteral("Decision a"), letters(16, heart), about, true},
        {"icon of 17", QStringLiteral("Decision a"), letters(17), about, false},
        {"description of 2000", QStringLiteral("Decision a"), icon, letters(2000), true},
        {"description of 2001", QStringLiteral("Decision a"), icon, letters(2001), false},
        {"restored", QStringLiteral("Decision a"), icon, about, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All three fields are set in each round, so no case inherits from the one before, and the
        // last row puts the loaded values back.
        screen.model.setZerezozuName(c.title);
        screen.model.setZerezozuIcon(c.icon.value_or(QString()));
        screen.model.setZerezozuDescription(c.description.value_or(QString()));
        EXPECT_EQ(screen.model.canUpdate(), c.canUpdate);
        // Just the refused cases try to send; a valid one would add a request and spoil the count
        // below.
        if (!c.canUpdate) {
            screen.model.perform(QStringLiteral("update"));
        }
    }
    EXPECT_EQ(screen.service->calls.size(), 1U) << "invalid or unchanged content is never sent";

    // Emptied by typing: no icon, an empty description; cleared: none.
    screen.model.setZerezozuName(QStringLiteral(" New name "));
    screen.model.setZerezozuIcon(QString());
    screen.model.setZerezozuDescription(QString());
    EXPECT_TRUE(screen.model.hasIcon()) << "an emptied field holds an empty text";
    screen.model.perform(QStringLiteral("update"));
    // Copied, because the next update adds to the call log and may move its entries.
    const AdminZerezozuContentUpdate typed = *screen.call(1).content;
    EXPECT_EQ(typed.name, "New name");
    EXPECT_EQ(typed.icon, std::nullopt);
    // A description emptied by typing is sent as an empty text, while the emptied icon is sent as
    // none.
    EXPECT_EQ(typed.description, std::string());
    screen.model.clearDescription();
    // The first update is still unanswered; a second one goes out all the same, now without a
    // description.
    screen.model.perform(QStringLiteral("update"));
    EXPECT_EQ(screen.call(2).content->description, std::nullopt);

    AdminZerezozuDetail updated = detail("a");
    updated.name = "New name";
    updated.icon.reset();
    screen.call(2).answer(updated);
    ASSERT_TRUE(eventually([&] { return screen.model.zerezozuName() == "New name"; }));
    EXPECT_FALSE(screen.model.hasIcon());
    // The fields take over what the reply holds, here even the description that was just cleared,
    // and the reply becomes the base for finding changes.
    EXPECT_EQ(screen.model.zerezozuDescription(), QStringLiteral("About a"));
    EXPECT_FALSE(screen.model.canUpdate());

    // A reason detail over 1000 counted characters is not sent either.
    screen.model.confirmReason(QStringLiteral("block"), QStringLiteral("other"), letters(1001));
    screen.model.confirmReason(QStringLiteral("block"), QStringLiteral("no_such_reason"), {});
    DetailScreen::settle();
    // The load and the two updates; neither refused reason added a request.
    EXPECT_EQ(screen.service->calls.size(), 3U);
}

// Weights that have no integer value are shown as they are: converting them is undefined.
TEST(OptionDetailRowTest, WeightsAndOddsAreShownWithoutOverflowing) {
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        float weight;
        const char *text;
    };
    // Fractions are cut towards zero, so 2.9 gives 2 and -2.5 gives -2. Values too large for an
    // integer, infinities and NaN are written as floating-point text instead.
    const Case cases[] = {
        {0.0f, "0"},         {1.0f, "1"},
        {9999.0f, "9999"},   {2.9f, "2"},
        {-2.5f, "-2"},       {1e30f, "1e+30"},
        {-1e30f, "-1e+30"},  {infinity, "inf"},
        {-infinity, "-inf"}, {std::nanf(""), "nan"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(optionWeightText(c.weight), c.text) << c.weight;
    }

    using ZerezozuCore::Option;
    // The expected shares rest on a total of 3, from the default weight 1 and the 2: neither the
    // infinite weight nor the option without a name adds to it. The nameless option's own 3 is
    // still measured against that total, which gives 100.0%.
    const ZerezozuCore::Zerezozu zerezozu(
        {.name = "Odds",
         .options = {Option({.name = "One"}), Option({.name = "Two", .weight = 2.0f}),
                     Option({.name = "Huge", .weight = infinity}),
                     Option({.name = "", .weight = 3.0f})}});
    const std::vector<OptionDetailRow> rows =
        optionDetailRows(zerezozu, SpinWheel::WheelPalette::vibrant());
    // The rows are indexed and their shares dereferenced below, so a wrong count has to stop the
    // test.
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(probabilityText(*rows[0].probability), "33.3%");
    EXPECT_EQ(probabilityText(*rows[1].probability), "66.7%");
    EXPECT_FALSE(rows[2].probability) << "an infinite share is no number";
    EXPECT_EQ(rows[2].weightText, "inf");
    EXPECT_EQ(probabilityText(*rows[3].probability), "100.0%") << "an invalid option still listed";

    // With a total of zero there is nothing to divide by, so no row has a share.
    const ZerezozuCore::Zerezozu weightless({.name = "None",
                                             .options = {Option({.name = "A", .weight = 0.0f}),
                                                         Option({.name = "B", .weight = 0.0f})}});
    for (const OptionDetailRow &row :
         optionDetailRows(weightless, SpinWheel::WheelPalette::vibrant())) {
        EXPECT_FALSE(row.probability);
        EXPECT_EQ(row.weightText, "0");
    }
}

TEST(PublicZerezozuDetailViewModelTest, ANewListWithoutTheCurrentIDClosesTheScreen) {
    DetailScreen screen({QStringLiteral("a"), QStringLiteral("b")});
    screen.model.appear();
    QSignalSpy dismissed(&screen.model, &PublicZerezozuDetailViewModel::dismissRequested);
    // "a" is now second in the list, so the screen stays and just its position moves.
    screen.model.setZerezozuIDs({QStringLiteral("x"), QStringLiteral("a")});
    EXPECT_EQ(dismissed.count(), 0);
    EXPECT_EQ(screen.model.positionText(), "2 / 2");
    // Losing the current id both asks for dismissal and empties the id. The load from appear is
    // still unanswered, so this does not depend on a loaded detail.
    screen.model.setZerezozuIDs({QStringLiteral("x")});
    EXPECT_EQ(dismissed.count(), 1) << "asked once";
    EXPECT_EQ(screen.model.currentZerezozuID(), QString());
}
