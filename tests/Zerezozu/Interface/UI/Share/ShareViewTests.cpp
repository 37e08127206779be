/*
 * Runs one share at a time through ShareViewModel::perform and checks what it leaves behind in
 * recording doubles. The fixture's task() builds the input and points its callbacks at the
 * fixture's own vectors, so a test sets up any failure first, awaits perform, then reads the
 * recorders. Completions and analytics events are flattened to strings, which lets a test compare
 * content and order in one expectation. The recorders keep adding up within a test, so a later
 * share is judged together with the earlier ones unless they are cleared.
 */
#include "Platform/Analytics/RecordingEventLogger.h"
#include "Platform/Clipboard/RecordingClipboard.h"
#include "Platform/ShareSheet/RecordingExternalOpener.h"
#include "Zerezozu/Domain/Services/Login/ShareService.h"
#include "Zerezozu/Domain/Services/ZerezozuError.h"
#include "Zerezozu/Interface/UI/Share/ShareActivityType.h"
#include "Zerezozu/Interface/UI/Share/ShareViewModel.h"
#include "ZerezozuCore/ServiceSlot.h"
#include "tests/Support/AwaitTask.h"

#include <gtest/gtest.h>

namespace {

using Platform::Analytics::AnalyticsEvent;

const QUrl viewShareLink(QStringLiteral("https://share.example.com/decisions/ABC"));

// Gives "gallery", "<type> completed" or "<type> failed", followed by the error if there is one,
// as in "<type> failed unauthorized". A missing activity type reads "nil".
std::string describe(const ShareCompletion &completion) {
    if (std::holds_alternative<WheelGallerySubmitted>(completion)) {
        return "gallery";
    }
    // Relies on the variant having just two alternatives: a third would throw
    // std::bad_variant_access here.
    const auto &activity = std::get<ShareActivityCompletion>(completion);
    std::string text = activity.activityType ? activity.activityType->toStdString() : "nil";
    text += activity.completed ? " completed" : " failed";
    if (activity.error) {
        // An exception_ptr can only be inspected by rethrowing it. The specific handler has to
        // stay ahead of the catch-all, which would otherwise hide the error code.
        try {
            std::rethrow_exception(activity.error);
        } catch (const ZerezozuError &error) {
            text += " " + std::string(ZerezozuError::caseName(error.code()));
        } catch (...) {
            text += " other";
        }
    }
    return text;
}

class RecordingShareService final : public ShareService {
public:
    QCoro::Task<void> share(QUrl url, std::optional<QImage> image, std::optional<QString> title,
                            std::optional<QString>, QString activityType) override {
        // A missing title is stored as an empty string, so the two cases look alike in a recorded
        // call. The unnamed parameter is not recorded.
        calls.push_back({url, image.has_value(), title.value_or(QString()), activityType});
        co_return;
    }
    struct Call {
        QUrl url;
        bool hasImage;
        QString title;
        QString activityType;
    };
    std::vector<Call> calls;
};

class ShareViewTest : public ::testing::Test {
protected:
    // The callbacks capture the fixture, so the task must be finished before the test ends;
    // awaiting perform sees to that.
    ShareViewModel::Task task(const QString &type, bool submits) {
        ShareItem item(
            ZerezozuCore::Zerezozu({.name = "Tom & Jerry",
                                    .options = {ZerezozuCore::Option({.name = "Tom"}),
                                                ZerezozuCore::Option({.name = "Jerry"})}}),
            ShareSource::wheel);
        item.configuration.completion = [this](const ShareCompletion &completion) {
            completions.push_back(describe(completion));
        };
        ShareViewModel::Environment environment;
        // The flag is recorded before the failure check, so a request that fails still counts. As
        // this is a coroutine, the exception reaches the caller when the task is awaited.
        environment.createShareLink = [this](ShareData,
                                             bool submitsToGallery) -> QCoro::Task<QUrl> {
            linkRequests.push_back(submitsToGallery);
            if (linkFailure) {
                throw ZerezozuError(ZerezozuError::ErrorCode::unauthorized, "no");
            }
            co_return viewShareLink;
        };
        // Two separate recorders show which service a channel was routed to. The fixture keeps
        // ownership.
        environment.wechat = &wechat;
        environment.qq = &qq;
        return {std::move(item), type, submits,
                [this](ShareItem handedOver) { systemItems.push_back(std::move(handedOver)); },
                environment};
    }

    // Appends the channel and then the error domain where present. A failed channel gives
    // "name:channel:domain", while an event without a channel gives "name:domain".
    std::vector<std::string> eventNames() const {
        std::vector<std::string> names;
        for (const AnalyticsEvent &event : events->events()) {
            std::string name = event.name;
            if (const auto *channel = event.parameter("channel")) {
                name += ":" + std::get<std::string>(*channel);
            }
            if (const auto *code = event.parameter("error_domain")) {
                name += ":" + std::get<std::string>(*code);
            }
            names.push_back(name);
        }
        return names;
    }

    std::shared_ptr<Platform::Analytics::RecordingEventLogger> events =
        std::make_shared<Platform::Analytics::RecordingEventLogger>();
    // Must stay declared after events: members are initialised in declaration order, and this one
    // takes the logger.
    ZerezozuCore::ServiceSlot<Platform::Analytics::EventLogger>::Installation installedEvents{
        events};
    Platform::RecordingClipboard clipboard;
    // Only the sms scheme is listed, so a text message opens while the Telegram request is
    // recorded as requested but not opened.
    Platform::ShareSheet::RecordingExternalOpener opener{{QStringLiteral("sms")}};
    RecordingShareService wechat;
    RecordingShareService qq;
    // One entry for each link request, holding its gallery flag: the size counts the requests.
    std::vector<bool> linkRequests;
    bool linkFailure = false;
    std::vector<std::string> completions;
    std::vector<ShareItem> systemItems;
};

} // namespace

TEST_F(ShareViewTest, CopyAsTextNeedsNoLinkUnlessItGoesToTheGallery) {
    TaskAwait::await(ShareViewModel::perform(task(ActivityType::copyAsPlainText, false)));
    EXPECT_TRUE(linkRequests.empty());
    EXPECT_EQ(clipboard.string(), QStringLiteral("# Tom & Jerry\nTom\nJerry"));
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"zerezozu_share_channel_started:copy_text",
                                                      "zerezozu_share_channel_success:copy_text"}));
    EXPECT_EQ(completions,
              std::vector<std::string>{ActivityType::copyAsPlainText.toStdString() + " completed"});

    // The second run is compared on its own. linkRequests needs no clearing, as it was just found
    // empty.
    events->clear();
    completions.clear();
    TaskAwait::await(ShareViewModel::perform(task(ActivityType::copyAsPlainText, true)));
    EXPECT_EQ(linkRequests, std::vector<bool>{true});
    // The submission runs inside the channel's share: its start and success both fall between the
    // channel's own two events.
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"zerezozu_share_channel_started:copy_text",
                                                      "wheel_gallery_submission_started",
                                                      "wheel_gallery_submission_success",
                                                      "zerezozu_share_channel_success:copy_text"}));
    EXPECT_EQ(completions,
              (std::vector<std::string>{"gallery", ActivityType::copyAsPlainText.toStdString() +
                                                       " completed"}));
}

// Every link channel asks for a new link; each sends it its own way.
TEST_F(ShareViewTest, ChannelsSendTheLink) {
    TaskAwait::await(ShareViewModel::perform(task(ActivityType::copyLink, false)));
    EXPECT_EQ(clipboard.string().value_or(QString()).toStdString(),
              viewShareLink.toString().toStdString());
    TaskAwait::await(ShareViewModel::perform(task(ActivityType::messages, false)));
    ASSERT_EQ(opener.opened().size(), 1);
    // The ampersand in the name has to become %26, or it would end the body parameter early. %0A
    // is the line break between the name and the link.
    EXPECT_EQ(opener.opened()[0].toEncoded().toStdString(),
              "sms:&body=Tom%20%26%20Jerry%0Ahttps://share.example.com/decisions/ABC");
    TaskAwait::await(ShareViewModel::perform(task(ActivityType::wechatMoments, false)));
    TaskAwait::await(ShareViewModel::perform(task(ActivityType::qzone, false)));
    ASSERT_EQ(wechat.calls.size(), 1u);
    EXPECT_EQ(wechat.calls[0].activityType, ActivityType::wechatMoments);
    EXPECT_EQ(wechat.calls[0].title, QStringLiteral("Tom & Jerry"));
    EXPECT_TRUE(wechat.calls[0].hasImage);
    ASSERT_EQ(qq.calls.size(), 1u);
    EXPECT_EQ(qq.calls[0].url, viewShareLink);
    // Four shares, four requests: a link is not reused from one channel to the next.
    EXPECT_EQ(linkRequests, (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(events->events("zerezozu_share_channel_success").size(), 4u);
}

// A messenger without a handler on this desktop is a failure, never a success.
TEST_F(ShareViewTest, AMessengerThatIsNotThereFails) {
    TaskAwait::await(ShareViewModel::perform(task(ActivityType::telegram, false)));
    EXPECT_EQ(opener.requested().size(), 1);
    EXPECT_TRUE(opener.opened().isEmpty());
    // The event files Telegram under the "system" channel, whereas the completion below keeps the
    // exact activity type.
    EXPECT_EQ(eventNames(), (std::vector<std::string>{
                                "zerezozu_share_channel_started:system",
                                "zerezozu_share_channel_failed:system:Zerezozu.ZerezozuError"}));
    EXPECT_EQ(completions,
              std::vector<std::string>{ActivityType::telegram.toStdString() + " failed unknown"});
}

TEST_F(ShareViewTest, AFailedLinkEndsTheShareAndTheSubmission) {
    // Read when the link is requested, so it has to be set before perform runs.
    linkFailure = true;
    TaskAwait::await(ShareViewModel::perform(task(ActivityType::copyLink, true)));
    EXPECT_FALSE(clipboard.string());
    // The submission has already started when the link fails, so both open events need a matching
    // failure, the channel's first.
    EXPECT_EQ(eventNames(),
              (std::vector<std::string>{
                  "zerezozu_share_channel_started:copy_link", "wheel_gallery_submission_started",
                  "zerezozu_share_channel_failed:copy_link:Zerezozu.ZerezozuError",
                  "wheel_gallery_submission_failed:Zerezozu.ZerezozuError"}));
    // A single entry: the failed submission adds no "gallery" completion of its own.
    EXPECT_EQ(completions, std::vector<std::string>{ActivityType::copyLink.toStdString() +
                                                    " failed unauthorized"});
}

// "More" hands a new item that carries the link to the system sheet, which reports the end.
TEST_F(ShareViewTest, MoreHandsTheLinkToTheSystemSheet) {
    TaskAwait::await(ShareViewModel::perform(task(ActivityType::system, false)));
    ASSERT_EQ(systemItems.size(), 1u);
    const auto &items = systemItems[0].activityItems;
    // The link is the second activity item, wrapped in a source that is asked for its value per
    // activity type.
    const auto source =
        std::get<std::shared_ptr<Platform::ShareSheet::ActivityItemSource>>(items[1]);
    EXPECT_EQ(std::get<QUrl>(*source->item(ActivityType::copyLink)), viewShareLink);
    EXPECT_EQ(systemItems[0].source, ShareSource::wheel);
    // Handing over is not yet a success: perform has returned, but neither the event nor the
    // completion may have fired.
    EXPECT_TRUE(events->events("zerezozu_share_channel_success").empty());
    EXPECT_TRUE(completions.empty());
}
