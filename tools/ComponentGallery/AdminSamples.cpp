#include "AdminSamples.h"

#include "Zerezozu/Domain/Services/ZerezozuError.h"
#include "Zerezozu/Interface/UI/Admin/AdminZerezozuModerating.h"
#include "Zerezozu/Interface/UI/Admin/ModerationRows.h"
#include "Zerezozu/Interface/UI/Admin/PublicZerezozuDetailViewModel.h"

#include <QCoro/QCoroTimer>
#include <chrono>
#include <optional>
#include <string>

namespace AdminSamples {

namespace {

using ZerezozuCore::Date;
using ZerezozuCore::Option;

// Counts back from a fixed moment rather than the clock, so the sample dates are the same on each
// run. One day ago is 1765000000 - 86400 = 1764913600 seconds.
Date daysAgo(int days) {
    return Date::fromTimeIntervalSince1970(1'765'000'000.0 - days * 86'400.0);
}

// The common starting point for a row: not featured, not rejected and not blocked. Callers
// overwrite what their row has to show, and all rows share the same id.
AdminZerezozuListItem listItem(std::string name, ZerezozuState state) {
    return AdminZerezozuListItem{
        .id = "sample",
        .icon = std::string("🍜"),
        .name = std::move(name),
        .description = std::nullopt,
        .state = state,
        .isFeatured = false,
        .saveCount = 12,
        .likeCount = 3,
        .publishedAt = std::nullopt,
        .createdAt = daysAgo(3),
        .updatedAt = daysAgo(1),
        .shareLink = "https://example.invalid/decisions/sample",
        .rejectedAt = std::nullopt,
        .rejectionReasonCode = std::nullopt,
        .rejectionReasonDetail = std::nullopt,
        .blockedAt = std::nullopt,
        .blockReasonCode = std::nullopt,
        .blockReasonDetail = std::nullopt,
    };
}

// Starts from a pending decision and applies the changes for the variant. A name that matches no
// branch, such as "pending" or an empty string, returns that starting point.
AdminZerezozuDetail sampleDetail(const QString &variant) {
    AdminZerezozuDetail detail{
        .id = "7C1E2A4B-93D5-4F60-A8B2-5D3E9F0C1A77",
        .icon = std::string("🍜"),
        .name = "What's for lunch?",
        .description = std::string("The office's daily question"),
        .detail = ZerezozuCore::Zerezozu(
            {.name = "What's for lunch?",
             .options = {Option({.name = "Noodles", .weight = 3.0f}), Option({.name = "Pizza"}),
                         Option({.name = "Salad", .weight = 2.0f}),
                         Option({.name = "Whatever is left", .weight = 0.0f})}}),
        .language = std::string("en"),
        .state = ZerezozuState::pending,
        .version = 2,
        .isFeatured = false,
        .saveCount = 128,
        .likeCount = 41,
        .isSaved = false,
        .isLiked = false,
        .publishedAt = std::nullopt,
        .createdAt = daysAgo(30),
        .updatedAt = daysAgo(2),
        .shareLink = "https://example.invalid/decisions/sample",
        .rejectedAt = std::nullopt,
        .rejectionReasonCode = std::nullopt,
        .rejectionReasonDetail = std::nullopt,
        .blockedAt = std::nullopt,
        .blockReasonCode = std::nullopt,
        .blockReasonDetail = std::nullopt,
    };
    // Featured and blocked decisions are published ones with something added, so they pass through
    // here first and then through their own branch below.
    if (variant == QLatin1String("published") || variant == QLatin1String("featured") ||
        variant == QLatin1String("blocked")) {
        detail.state = ZerezozuState::published;
        detail.publishedAt = daysAgo(20);
    }
    if (variant == QLatin1String("featured")) {
        detail.isFeatured = true;
    }
    // The state stays published; the block shows only in the blocked fields. The rejection code is
    // set as well, so the screen has both kinds of reason to deal with at once.
    if (variant == QLatin1String("blocked")) {
        detail.blockedAt = daysAgo(1);
        detail.blockReasonCode = "spam_or_abuse";
        detail.blockReasonDetail = "Every option links to the same shop";
        detail.rejectionReasonCode = "duplicate_content";
    }
    if (variant == QLatin1String("rejected")) {
        detail.state = ZerezozuState::rejected;
        detail.rejectedAt = daysAgo(4);
        detail.rejectionReasonCode = "other";
        detail.rejectionReasonDetail = "The options do not answer the question";
    }
    // Clears the optional version and description, so the screen is also drawn without them.
    if (variant == QLatin1String("shared")) {
        detail.state = ZerezozuState::shared;
        detail.version.reset();
        detail.description.reset();
    }
    return detail;
}

// Answers the load with the sample of its variant; actions are not sent anywhere.
class SampleModeration final : public AdminZerezozuModerating {
public:
    explicit SampleModeration(QString variant)
        : m_variant(std::move(variant)) {}

    // The requested id is ignored: whichever decision the view model asks for, the variant decides
    // the answer.
    QCoro::Task<AdminZerezozuDetail> adminZerezozuDetail(std::string) override {
        if (m_variant == QLatin1String("loading")) {
            // Suspends this coroutine without blocking the event loop, so the window can still be
            // drawn. The gallery grabs its image after roughly a tenth of a second, long before
            // the hour is over.
            co_await QCoro::sleepFor(std::chrono::hours(1));
        }
        if (m_variant == QLatin1String("failed")) {
            // Thrown inside a coroutine, the error is kept in the task and reaches the caller when
            // it awaits the result.
            throw ZerezozuError(ZerezozuError::ErrorCode::forbidden,
                                "This account may not moderate");
        }
        co_return sampleDetail(m_variant);
    }
    // The actions are plain functions that hand on the task from refuse(), so the caller sees the
    // failure on awaiting, as with a failed load.
    QCoro::Task<AdminZerezozuDetail> approveZerezozu(std::string) override { return refuse(); }
    QCoro::Task<AdminZerezozuDetail> rejectZerezozu(std::string, ZerezozuRejectReason,
                                                    std::optional<std::string>) override {
        return refuse();
    }
    QCoro::Task<AdminZerezozuDetail> blockZerezozu(std::string, ZerezozuBlockReason,
                                                   std::optional<std::string>) override {
        return refuse();
    }
    QCoro::Task<AdminZerezozuDetail> unblockZerezozu(std::string) override { return refuse(); }
    QCoro::Task<AdminZerezozuDetail> featureZerezozu(std::string, bool) override {
        return refuse();
    }
    QCoro::Task<AdminZerezozuDetail> updateZerezozu(std::string,
                                                    AdminZerezozuContentUpdate) override {
        return refuse();
    }

private:
    static QCoro::Task<AdminZerezozuDetail> refuse() {
        throw ZerezozuError(ZerezozuError::ErrorCode::clientError, "The gallery sends nothing");
        // Not reached, but the co_return is what makes this function a coroutine. Without it the
        // exception would leave the call itself instead of travelling in the task.
        co_return sampleDetail(QString());
    }

    QString m_variant;
};

} // namespace

// The order here is the order of the rows in the gallery. Each item overrides the defaults of
// listItem() to bring out a different look.
QVariantList rows() {
    AdminZerezozuListItem pending = listItem("What's for lunch?", ZerezozuState::pending);
    pending.description = std::string("The office's daily question, with a long description that "
                                      "wraps onto a second line and is then cut short");
    AdminZerezozuListItem featured = listItem("Movie night?", ZerezozuState::published);
    featured.icon = std::string("🎬");
    featured.isFeatured = true;
    // Featured, blocked and carrying an old rejection code all at once, to show how a row copes
    // when several marks apply.
    AdminZerezozuListItem blocked = listItem("Free prizes!!!", ZerezozuState::published);
    blocked.icon = std::string("🎁");
    blocked.isFeatured = true;
    blocked.blockedAt = daysAgo(1);
    blocked.blockReasonCode = "spam_or_abuse";
    blocked.blockReasonDetail = "Every option links to the same shop";
    blocked.rejectionReasonCode = "low_quality";
    AdminZerezozuListItem rejected = listItem("Yes or no", ZerezozuState::rejected);
    // The one row without an icon; its reason is a bare code with no detail text.
    rejected.icon.reset();
    rejected.rejectionReasonCode = "unclear_topic";
    AdminZerezozuListItem shared = listItem("Weekend trip", ZerezozuState::shared);
    shared.icon = std::string("🏕️");
    // Pairs the unknown state with a made-up reason code, for values the program has no wording
    // for.
    AdminZerezozuListItem unknown = listItem("From a newer server", ZerezozuState::unknown);
    unknown.rejectionReasonCode = "a_code_of_tomorrow";
    unknown.rejectionReasonDetail = "shown as it came";

    QVariantList list;
    for (const AdminZerezozuListItem &item :
         {pending, featured, blocked, rejected, shared, unknown}) {
        // Each row becomes a map, so QML can read its values by key.
        list.append(AdminZerezozuRowContent::of(item).toVariantMap());
    }
    return list;
}

// The caller owns the model and must keep it alive while the QML window uses it. The model's
// environment shares ownership of the sample service. The variant is not checked here, so a
// misspelled one shows the pending sample.
std::unique_ptr<PublicZerezozuDetailViewModel> detail(const QString &variant) {
    auto model = std::make_unique<PublicZerezozuDetailViewModel>(
        PublicZerezozuDetailViewModel::Environment{std::make_shared<SampleModeration>(variant)});
    // The current decision sits in the middle, so it has a neighbour on both sides. The other two
    // ids are mere placeholders.
    model->setZerezozuIDs({QStringLiteral("first"),
                           QStringLiteral("7C1E2A4B-93D5-4F60-A8B2-5D3E9F0C1A77"),
                           QStringLiteral("third")});
    model->setCurrentZerezozuID(QStringLiteral("7C1E2A4B-93D5-4F60-A8B2-5D3E9F0C1A77"));
    return model;
}

} // namespace AdminSamples
