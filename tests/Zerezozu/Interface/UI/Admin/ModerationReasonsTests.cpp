/*
 * Checks how reject and block reasons are listed, validated, worded and shown to a moderator. The
 * tests go from the reason tables, through the function that turns a picked code and typed text
 * into a selection, to the sheet model that emits that selection, and then to the list rows and
 * the filter summary. Many of them loop over a table of cases. The installed translation is shared
 * between tests: expected texts such as "Block Zerezozu" hold only while none is installed.
 */
#include "Zerezozu/Interface/Resources/Translations.h"
#include "Zerezozu/Interface/UI/Admin/ModerationReasons.h"
#include "Zerezozu/Interface/UI/Admin/ModerationRows.h"
#include "Zerezozu/Interface/UI/Admin/ReasonSelectionModel.h"

#include <QLocale>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// Returns the codes in table order, so one comparison checks both content and order. On the way it
// checks that "other" alone demands typed text; these are EXPECT checks because ASSERT cannot be
// used in a function that returns a value.
std::vector<std::string> codes(ZerezozuModerationAction action) {
    std::vector<std::string> found;
    for (const ZerezozuModerationReasonOption &option :
         ZerezozuModerationReasonOption::options(action)) {
        found.push_back(option.id);
        EXPECT_EQ(option.requiresCustomText, option.id == "other");
    }
    return found;
}

// Appends the whole text each time, so a character of several UTF-8 bytes, or a base with its
// variation selector, stays intact. A count of zero gives an empty string.
std::string repeated(const std::string &text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

} // namespace

TEST(ModerationReasonsTest, TheTablesListTheReasonsInOrderWithTheirKeys) {
    EXPECT_EQ(codes(ZerezozuModerationAction::reject),
              (std::vector<std::string>{"low_quality", "unclear_topic", "invalid_options",
                                        "misleading_metadata", "duplicate_content",
                                        "unsuitable_for_gallery", "excessive_promotion", "other"}));
    EXPECT_EQ(codes(ZerezozuModerationAction::block),
              (std::vector<std::string>{"illegal_or_prohibited", "sexual_content",
                                        "violence_or_dangerous", "hate_or_harassment",
                                        "fraud_or_gambling", "spam_or_abuse", "privacy_violation",
                                        "infringement_or_impersonation", "child_safety", "other"}));
    // The key is not built from the code: spam_or_abuse maps to a key ending in
    // spam_or_malicious_promotion, so neither can be derived from the other.
    EXPECT_EQ(localizationKey(ZerezozuBlockReason::spamOrAbuse),
              "admin_moderation_block_spam_or_malicious_promotion");
    EXPECT_EQ(localizationKey(ZerezozuBlockReason::childSafety),
              "admin_moderation_block_child_safety");
    EXPECT_EQ(localizationKey(ZerezozuRejectReason::lowQuality),
              "admin_moderation_reject_low_quality");
    EXPECT_EQ(moderationActionFromRawValue("block"), ZerezozuModerationAction::block);
    // Raw values are matched with case, so a capitalised "Block" is no action at all.
    EXPECT_EQ(moderationActionFromRawValue("Block"), std::nullopt);
}

TEST(ModerationReasonsTest, ASelectionNeedsAReasonAndAFittingText) {
    const std::string thousand = repeated("a", 1000);
    struct Case {
        const char *name;
        ZerezozuModerationAction action;
        std::optional<std::string> reason;
        std::string text;
        // Empty when the input must be refused. Text of nothing but whitespace is refused for
        // "other", yet for spam_or_abuse it is accepted and becomes no detail.
        std::optional<ZerezozuModerationSelection> selection;
    };
    using A = ZerezozuModerationAction;
    // The length is counted after trimming, and not in bytes or code points: 1000 hearts with
    // their selector are 2000 code points but count 1000 and pass, while 500 pairs of a letter and
    // a joiner plus one letter count 1001 and fail. A selector that counts nothing is still kept
    // in the resulting text.
    const Case cases[] = {
        {"no reason", A::reject, std::nullopt, "x", std::nullopt},
        {"a code of the other table", A::reject, "child_safety", "", std::nullopt},
        {"other without text", A::reject, "other", "", std::nullopt},
        {"other with only whitespace", A::block, "other", " \u00A0\u3000\uFEFF\n", std::nullopt},
        {"whitespace with another reason", A::block, "spam_or_abuse", " \u3000 ",
         ZerezozuModerationSelection{A::block, "spam_or_abuse", std::nullopt}},
        {"other with text, trimmed", A::reject, "other", "\n  too  dull \t",
         ZerezozuModerationSelection{A::reject, "other", "too  dull"}},
        {"1000 counted after trimming", A::reject, "low_quality", "  " + thousand + "  ",
         ZerezozuModerationSelection{A::reject, "low_quality", thousand}},
        {"1001 counted", A::reject, "low_quality", thousand + "b", std::nullopt},
        {"a variation selector counts nothing", A::reject, "other", repeated("\u2764\uFE0F", 1000),
         ZerezozuModerationSelection{A::reject, "other", repeated("\u2764\uFE0F", 1000)}},
        {"a joiner counts", A::reject, "other", repeated("a\u200D", 500) + "a", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(moderationSelection(c.action, c.reason, c.text), c.selection);
    }
}

TEST(ModerationReasonsTest, TheSummaryJoinsReasonAndDetail) {
    // Wraps text in an optional so that an empty text and a missing one stay different arguments,
    // which the cases below depend on.
    const auto q = [](const char *text) { return std::optional<QString>(QString::fromUtf8(text)); };
    EXPECT_EQ(reasonSummary(q("Spam"), q("ads")), q("Spam: ads"));
    EXPECT_EQ(reasonSummary(q("Spam"), q("")), q("Spam"));
    EXPECT_EQ(reasonSummary(q("Spam"), std::nullopt), q("Spam"));
    EXPECT_EQ(reasonSummary(std::nullopt, q("ads")), q("ads"));
    EXPECT_EQ(reasonSummary(std::nullopt, q("")), std::nullopt);
    // An empty reason, unlike an empty detail, is still joined, which leaves the separator in
    // front.
    EXPECT_EQ(reasonSummary(q(""), q("ads")), q(": ads"));
    // A code of no reason is shown as it came.
    EXPECT_EQ(blockReasonText(std::string("made_up")), q("made_up"));
    EXPECT_EQ(blockReasonText(std::nullopt), std::nullopt);
    // child_safety is a block code, so among the reject reasons it is unknown and comes back
    // unchanged.
    EXPECT_EQ(rejectReasonText(std::string("child_safety")), q("child_safety"));
}

TEST(ModerationReasonsTest, EachStateHasItsLabelAndColour) {
    const std::pair<ZerezozuState, StateLabelStyle> table[] = {
        {ZerezozuState::shared, {"Shared", "systemBlue"}},
        {ZerezozuState::pending, {"Pending", "systemOrange"}},
        {ZerezozuState::published, {"Published", "systemGreen"}},
        {ZerezozuState::rejected, {"Rejected", "systemRed"}},
        {ZerezozuState::unknown, {"Unknown", "systemGray"}},
    };
    for (const auto &[state, style] : table) {
        EXPECT_EQ(StateLabelStyle::of(state).text, style.text);
        EXPECT_EQ(StateLabelStyle::of(state).colorName, style.colorName);
    }
}

// The sheet's title reads as words in the user's language, not as its key.
TEST(ReasonSelectionModelTest, TheTitleIsTranslated) {
    struct Case {
        QLocale locale;
        const char *reject;
        const char *block;
    };
    const Case cases[] = {
        {QLocale(QLocale::English), "Reject Decision", "Block Decision"},
        {QLocale(QLocale::Chinese, QLocale::China), "驳回决定", "屏蔽决定"},
    };
    for (const Case &testCase : cases) {
        Translations::install(testCase.locale);
        ReasonSelectionModel sheet;
        sheet.setAction(QStringLiteral("reject"));
        EXPECT_EQ(sheet.title().toStdString(), testCase.reject);
        sheet.setAction(QStringLiteral("block"));
        EXPECT_EQ(sheet.title().toStdString(), testCase.block);
        // Taken out again in each round: the tests after this one expect untranslated texts, for
        // example "Block Zerezozu" where the English translation says "Block Decision".
        Translations::remove();
    }
}

// Walks one sheet from opening to confirming. Each step builds on the state the last one left, so
// their order matters.
TEST(ReasonSelectionModelTest, TheSheetConfirmsOnceAReasonFits) {
    ReasonSelectionModel sheet;
    sheet.setAction(QStringLiteral("block"));
    EXPECT_EQ(sheet.title(), "Block Zerezozu");
    EXPECT_EQ(sheet.confirmTitle(), "Block");
    EXPECT_EQ(sheet.options().size(), 10);
    EXPECT_FALSE(sheet.hasSelectedOption()) << "nothing selected on opening";
    EXPECT_FALSE(sheet.canConfirm());

    // The spy has to exist before the first confirm, or an emission from that refused attempt
    // would go unseen.
    QSignalSpy confirmed(&sheet, &ReasonSelectionModel::confirmed);
    sheet.confirm();
    EXPECT_EQ(confirmed.count(), 0);

    sheet.select(QStringLiteral("other"));
    EXPECT_TRUE(sheet.hasSelectedOption());
    // "other" demands text and none has been typed yet, so selecting it is not enough.
    EXPECT_FALSE(sheet.canConfirm());
    sheet.setCustomReason(QStringLiteral("  scam  "));
    // Two spaces, four letters and two spaces make 8. Validation measures the trimmed text
    // instead, so the counter and the limit check can differ.
    EXPECT_EQ(sheet.counterText(), "8 / 1000") << "the counter counts the text as typed";
    EXPECT_TRUE(sheet.canConfirm());
    // Switching the reason keeps the text.
    sheet.select(QStringLiteral("spam_or_abuse"));
    EXPECT_EQ(sheet.customReason(), "  scam  ");
    sheet.confirm();
    // Stops the test if nothing was emitted, since the lines below index the first emission. Its
    // arguments are the action, the code and the trimmed detail, in that order.
    ASSERT_EQ(confirmed.count(), 1);
    EXPECT_EQ(confirmed.at(0).at(0).toString(), "block");
    EXPECT_EQ(confirmed.at(0).at(1).toString(), "spam_or_abuse");
    EXPECT_EQ(confirmed.at(0).at(2).toString(), "scam");
}

TEST(ModerationRowsTest, ARowShowsTheReasonThatApplies) {
    // Builds a published item that is blocked or not through blockedAt alone; the reason codes and
    // details start empty and each case fills them in.
    const auto item = [](bool blocked) {
        return AdminZerezozuListItem{
            .id = "x",
            .icon = std::nullopt,
            .name = "Lunch?",
            .description = std::nullopt,
            .state = ZerezozuState::published,
            .isFeatured = false,
            .saveCount = 1,
            .likeCount = 1,
            .publishedAt = std::nullopt,
            .createdAt = ZerezozuCore::Date::now(),
            .updatedAt = ZerezozuCore::Date::now(),
            .shareLink = "https://example.invalid/x",
            .rejectedAt = std::nullopt,
            .rejectionReasonCode = std::nullopt,
            .rejectionReasonDetail = std::nullopt,
            .blockedAt = blocked ? std::optional(ZerezozuCore::Date::now()) : std::nullopt,
            .blockReasonCode = std::nullopt,
            .blockReasonDetail = std::nullopt,
        };
    };
    struct Case {
        const char *name;
        bool blocked;
        std::optional<std::string> rejectCode, rejectDetail, blockCode, blockDetail;
        std::optional<QString> line;
    };
    // Being blocked picks the block reason and ignores the rejection; otherwise the rejection is
    // used and the block fields are ignored, even for a published item. Known codes appear as
    // their keys because no translation is installed, so low_quality with "dull" gives
    // "admin_moderation_reject_low_quality: dull".
    const Case cases[] = {
        {"blocked: the block reason alone", true, "low_quality", "dull", "child_safety", "x",
         "admin_moderation_block_child_safety: x"},
        {"unblocked: the rejection reason, also when published", false, "low_quality", "dull",
         "child_safety", "x", "admin_moderation_reject_low_quality: dull"},
        {"an unknown code verbatim", true, {}, {}, "made_up", "why", "made_up: why"},
        {"a block code read as a rejection is unknown",
         false,
         "child_safety",
         {},
         {},
         {},
         "child_safety"},
        {"a detail without code", false, {}, "just this", {}, {}, "just this"},
        {"an empty detail without code", false, {}, "", {}, {}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AdminZerezozuListItem listed = item(c.blocked);
        listed.rejectionReasonCode = c.rejectCode;
        listed.rejectionReasonDetail = c.rejectDetail;
        listed.blockReasonCode = c.blockCode;
        listed.blockReasonDetail = c.blockDetail;
        const AdminZerezozuRowContent row = AdminZerezozuRowContent::of(listed);
        EXPECT_EQ(row.reasonLine, c.line);
        EXPECT_EQ(row.isBlocked, c.blocked);
        EXPECT_EQ(row.icon, "") << "no icon: an empty text before the name";
        EXPECT_EQ(row.countsText, "1 saves, 1 likes");
    }
}

TEST(ModerationRowsTest, TheFilterSummaryNamesStateAndBlockStatus) {
    struct Case {
        std::optional<ZerezozuState> state;
        BlockedFilter blocked;
        const char *summary;
        bool active;
    };
    // The filter is inactive only when neither part narrows the list. Asking for the unknown state
    // is a choice like the others and counts as active.
    const Case cases[] = {
        {std::nullopt, BlockedFilter::all, "All states", false},
        {std::nullopt, BlockedFilter::blocked, "All states \u00B7 Blocked", true},
        {ZerezozuState::pending, BlockedFilter::all, "Pending", true},
        {ZerezozuState::rejected, BlockedFilter::unblocked, "Rejected \u00B7 Unblocked", true},
        {ZerezozuState::unknown, BlockedFilter::all, "Unknown", true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(moderationFilterSummary(c.state, c.blocked), QString::fromUtf8(c.summary));
        EXPECT_EQ(isModerationFilterActive(c.state, c.blocked), c.active) << c.summary;
    }
    // These raw values are capitalised and matched with case, unlike the lowercase action values
    // such as "block".
    EXPECT_EQ(blockedFilterFromRawValue("Blocked"), BlockedFilter::blocked);
    EXPECT_EQ(blockedFilterFromRawValue("blocked"), std::nullopt);
    EXPECT_EQ(ModerationLabels().stateChoices(),
              (QStringList{"", "shared", "pending", "published", "rejected"}))
        << "unknown is not offered";
}
