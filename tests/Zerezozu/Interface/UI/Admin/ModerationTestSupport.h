/*
 * Supplies the moderation tests with ready-made details and with a fake of the request interface
 * that the test itself answers. Each request is added to a log and hands back a coroutine that
 * polls a reply object shared with the log entry; answer or fail fills that object, and the
 * coroutine then returns the detail or throws. A waiting coroutine resumes only while the Qt event
 * loop runs, so a test has to let it run after answering.
 */
#pragma once

#include "Zerezozu/Interface/UI/Admin/AdminZerezozuModerating.h"
#include "ZerezozuCore/Date.h"

#include <QCoro/QCoroTimer>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ModerationTest {

// A moderator detail of `id` in `state`, with two options.
inline AdminZerezozuDetail detail(const std::string &id,
                                  ZerezozuState state = ZerezozuState::pending) {
    // The texts come from the id, so "a" gives "Decision a" and "About a", which tests compare
    // against. Both options keep their default weight.
    return AdminZerezozuDetail{
        .id = id,
        .icon = std::string("🎲"),
        .name = "Decision " + id,
        .description = std::string("About " + id),
        .detail = ZerezozuCore::Zerezozu({.name = "Decision " + id,
                                          .options = {ZerezozuCore::Option({.name = "Yes"}),
                                                      ZerezozuCore::Option({.name = "No"})}}),
        .language = std::nullopt,
        .state = state,
        .version = std::nullopt,
        .isFeatured = false,
        .saveCount = 0,
        .likeCount = 0,
        .isSaved = false,
        .isLiked = false,
        .publishedAt = std::nullopt,
        .createdAt = ZerezozuCore::Date::now(),
        .updatedAt = ZerezozuCore::Date::now(),
        .shareLink = "https://example.invalid/decisions/" + id,
        .rejectedAt = std::nullopt,
        .rejectionReasonCode = std::nullopt,
        .rejectionReasonDetail = std::nullopt,
        .blockedAt = std::nullopt,
        .blockReasonCode = std::nullopt,
        .blockReasonDetail = std::nullopt,
    };
}

// The moderation requests as calls the test answers one by one, in any order.
class ScriptedModeration final : public AdminZerezozuModerating {
public:
    struct Call {
        // "detail", "approve", "reject", "block", "unblock", "feature", "update".
        std::string operation;
        std::string id;
        // The optional fields stay empty for requests that do not carry them, which lets a test
        // tell an absent detail from an empty one.
        std::optional<std::string> reasonCode{};
        std::optional<std::string> reasonDetail{};
        std::optional<bool> isFeatured{};
        std::optional<AdminZerezozuContentUpdate> content{};

        struct Reply {
            bool settled = false;
            std::optional<AdminZerezozuDetail> detail;
            std::exception_ptr error;
        };
        // Shared because the call is copied into the log: the copy the test answers and the
        // coroutine that waits must see the same reply.
        std::shared_ptr<Reply> reply = std::make_shared<Reply>();

        void answer(AdminZerezozuDetail answered) const {
            reply->detail = std::move(answered);
            reply->settled = true;
        }
        void fail(const std::exception_ptr &error) const {
            reply->error = error;
            reply->settled = true;
        }
    };

    // Kept in order of request, and tests address entries by index. A later request may move the
    // entries, so a reference into the vector should not be held across one.
    std::vector<Call> calls;

    QCoro::Task<AdminZerezozuDetail> adminZerezozuDetail(std::string id) override {
        return record({.operation = "detail", .id = std::move(id)});
    }
    QCoro::Task<AdminZerezozuDetail> approveZerezozu(std::string id) override {
        return record({.operation = "approve", .id = std::move(id)});
    }
    QCoro::Task<AdminZerezozuDetail> rejectZerezozu(std::string id, ZerezozuRejectReason reason,
                                                    std::optional<std::string> detail) override {
        return record({.operation = "reject",
                       .id = std::move(id),
                       .reasonCode = std::string(rawValue(reason)),
                       .reasonDetail = std::move(detail)});
    }
    QCoro::Task<AdminZerezozuDetail> blockZerezozu(std::string id, ZerezozuBlockReason reason,
                                                   std::optional<std::string> detail) override {
        return record({.operation = "block",
                       .id = std::move(id),
                       .reasonCode = std::string(rawValue(reason)),
                       .reasonDetail = std::move(detail)});
    }
    QCoro::Task<AdminZerezozuDetail> unblockZerezozu(std::string id) override {
        return record({.operation = "unblock", .id = std::move(id)});
    }
    QCoro::Task<AdminZerezozuDetail> featureZerezozu(std::string id, bool isFeatured) override {
        return record({.operation = "feature", .id = std::move(id), .isFeatured = isFeatured});
    }
    QCoro::Task<AdminZerezozuDetail> updateZerezozu(std::string id,
                                                    AdminZerezozuContentUpdate content) override {
        return record({.operation = "update", .id = std::move(id), .content = std::move(content)});
    }

private:
    // Not a coroutine itself, so the request is in the log as soon as the interface method is
    // called.
    QCoro::Task<AdminZerezozuDetail> record(Call call) {
        calls.push_back(call);
        return waitFor(call.reply);
    }
    // Static and given its own pointer, so the waiting coroutine depends neither on this object
    // nor on the log.
    static QCoro::Task<AdminZerezozuDetail> waitFor(std::shared_ptr<Call::Reply> reply) {
        // Sleeping instead of blocking gives the event loop its turn, in which the test can settle
        // other calls first. A reply already settled is returned without sleeping.
        while (!reply->settled) {
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        }
        // Checked first because a failed reply holds no detail to dereference.
        if (reply->error) {
            std::rethrow_exception(reply->error);
        }
        co_return *reply->detail;
    }
};

} // namespace ModerationTest
