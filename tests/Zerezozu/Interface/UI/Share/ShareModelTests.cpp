/*
 * Checks the share feature below its screens: how a decision or a URL becomes a ShareItem, what
 * its sources hand to each activity, and how links are built for messengers and accepted from the
 * backend. Many tests wrap the decision from lunch() in a ShareItem, pick a source by its position
 * and ask it for one activity's value. The tests that ask for image or file values first point
 * WHEELWISE_HOME at a temporary folder. The last test puts a service into the global slot that
 * Shareable reads, so it has to empty that slot when it ends.
 */
#include "Platform/Analytics/RecordingEventLogger.h"
#include "Platform/Clipboard/RecordingClipboard.h"
#include "Platform/ShareSheet/ActivityType.h"
#include "Platform/ShareSheet/ActivityViewController.h"
#include "Platform/ShareSheet/RecordingExternalOpener.h"
#include "Zerezozu/Domain/Services/ZerezozuError.h"
#include "Zerezozu/Interface/UI/Share/ShareActivityType.h"
#include "Zerezozu/Interface/UI/Share/ShareItem.h"
#include "Zerezozu/Interface/UI/Share/ShareViewModel.h"
#include "Zerezozu/Interface/UI/Share/ZerezozuItemSources.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/ServiceSlot.h"
#include "tests/Support/AwaitTask.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/TemporaryFolder.h"
#include "tests/Zerezozu/Domain/Services/ServiceTestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Platform::ShareSheet;

namespace {

// The id "D1", the tag "T1" and the disabled "Rice" are markers: later checks look for a changed
// id, for missing tags and for a disabled option that still appears in the text.
ZerezozuCore::Zerezozu lunch(const std::string &name = "Lunch") {
    return ZerezozuCore::Zerezozu(
        {.id = "D1",
         .icon = "🍜",
         .name = name,
         .options = {ZerezozuCore::Option({.name = "Noodles"}),
                     ZerezozuCore::Option({.name = "Rice", .enabled = false})},
         .tags = std::vector<std::string>{"T1"}});
}

// For a decision, index 0 is the name as plain text, 1 the content source and 2 the image source.
// A wrong index or another kind of item throws (at() and std::get both check), so a changed layout
// fails the test instead of reading garbage. The returned pointer shares ownership with the item.
std::shared_ptr<ActivityItemSource> sourceAt(const ShareItem &item, size_t index) {
    return std::get<std::shared_ptr<ActivityItemSource>>(item.activityItems.at(index));
}

// The query is part of the value, so the equality checks that use this link also fail if "region"
// gets lost on the way.
const QUrl shareLink(QStringLiteral("https://share.example.com/decisions/ABC?region=global"));

} // namespace

TEST(ShareSource, RawValuesAreExact) {
    // A round trip: the text of each source has to lead back to the same source.
    for (const ShareSource source :
         {ShareSource::wheel, ShareSource::editor, ShareSource::list, ShareSource::settings}) {
        EXPECT_EQ(shareSourceFromRawValue(rawValue(source)), source);
    }
    EXPECT_EQ(rawValue(ShareSource::settings), QStringLiteral("settings"));
    // Text that matches no source gives an empty result, not a default source; a different capital
    // letter is enough for that.
    EXPECT_FALSE(shareSourceFromRawValue(QStringLiteral("Wheel")));
    EXPECT_FALSE(shareSourceFromRawValue(QString()));
}

// A decision asks for a sign-in and the panel, with the app's two copy activities; a URL goes
// to the system sheet as it is.
TEST(ShareItem, ConfigurationAndItemsFollowWhatIsShared) {
    const ShareItem decision(lunch(), ShareSource::list);
    EXPECT_TRUE(decision.configuration.requiresLogin);
    EXPECT_EQ(decision.configuration.presentationMode, SharePresentationMode::custom);
    EXPECT_EQ(decision.configuration.activities, ShareConfiguration::defaultActivities());
    // The parentheses around the list keep its commas from being read as separators of the macro's
    // arguments.
    EXPECT_EQ(decision.configuration.excludedSystemActivityTypes,
              (QStringList{SystemActivityType::saveToCameraRoll, SystemActivityType::print,
                           SystemActivityType::assignToContact}));
    // ASSERT rather than EXPECT, because the next lines index into the vector and would read past
    // its end if it were shorter.
    ASSERT_EQ(decision.configuration.customActivities.size(), 2u);
    EXPECT_EQ(decision.configuration.customActivities[0]->activityType(), ActivityType::copyLink);
    EXPECT_EQ(decision.configuration.customActivities[1]->activityType(),
              ActivityType::copyAsPlainText);
    ASSERT_EQ(decision.activityItems.size(), 3u);
    EXPECT_EQ(std::get<QString>(decision.activityItems[0]), QStringLiteral("Lunch"));
    // The content that goes out is a copy: a new id and no tags.
    const auto *content = dynamic_cast<ZerezozuContentItemSource *>(sourceAt(decision, 1).get());
    // The raw pointer outlives the temporary shared_ptr it came from because
    // decision.activityItems still owns the source.
    ASSERT_NE(content, nullptr);
    EXPECT_NE(content->zerezozu().id(), "D1");
    // Absent tags and an empty list of tags both count as "no tags".
    EXPECT_FALSE(content->zerezozu().tags().has_value() && !content->zerezozu().tags()->empty());
    // This item was made without a link, so the source has none to offer yet.
    EXPECT_FALSE(content->shareLink());
    EXPECT_NE(dynamic_cast<ZerezozuImageItemSource *>(sourceAt(decision, 2).get()), nullptr);

    const QUrl website(QStringLiteral("https://wheelwise.example.com"));
    const ShareItem url(website, ShareSource::settings);
    EXPECT_FALSE(url.configuration.requiresLogin);
    EXPECT_EQ(url.configuration.presentationMode, SharePresentationMode::system);
    EXPECT_TRUE(url.configuration.customActivities.empty());
    // The URL is held directly as a QUrl, with no source in between that could vary it by
    // activity.
    ASSERT_EQ(url.activityItems.size(), 1u);
    EXPECT_EQ(std::get<QUrl>(url.activityItems[0]), website);

    // Every item is a share of its own; a copy of one is the same share.
    const ShareItem again(lunch(), ShareSource::list);
    // Both items have equal content and the same source, so equality must rest on the identity of
    // the share and not on what is shared.
    EXPECT_FALSE(again == decision);
    const ShareItem copied = decision;
    EXPECT_TRUE(copied == decision);
    EXPECT_EQ(Shareable::shareConfiguration(ShareData(website)).activities,
              ShareConfiguration::defaultActivities());
}

TEST(ShareItem, EachActivityGetsItsOwnItem) {
    const TemporaryFolder home("wheelwise-share-home");
    // Declared after the folder and so destroyed before it: the variable stops naming the folder
    // while the folder object still exists. It also has to be set before a source is asked for a
    // value.
    const ScopedEnvironment environment("WHEELWISE_HOME", home.path().string());
    // The third argument supplies a ready link, which the content source then hands out.
    const ShareItem item(lunch(), ShareSource::wheel, shareLink);
    const auto content = sourceAt(item, 1);
    const auto image = sourceAt(item, 2);

    // Disabled options are part of the text.
    EXPECT_EQ(std::get<QString>(*content->item(ActivityType::copyAsPlainText)),
              QStringLiteral("# Lunch\nNoodles\nRice"));
    // The link activities yield a QUrl where the plain-text copy yields a QString; std::get throws
    // if a source returns the other kind.
    EXPECT_EQ(std::get<QUrl>(*content->item(ActivityType::copyLink)), shareLink);
    EXPECT_EQ(std::get<QUrl>(*content->item(ActivityType::messages)), shareLink);
    EXPECT_EQ(content->subject(ActivityType::messages), QStringLiteral("Lunch"));
    // The image source withholds its picture from both copy activities, leaving the content source
    // as the one that answers them.
    EXPECT_FALSE(image->item(ActivityType::copyAsPlainText));
    EXPECT_FALSE(image->item(ActivityType::copyLink));
    const std::optional<ActivityValue> icon = image->item(ActivityType::wechat);
    ASSERT_TRUE(icon);
    EXPECT_FALSE(std::get<QImage>(*icon).isNull());

    const ShareItem withoutLink(lunch(), ShareSource::wheel);
    EXPECT_FALSE(sourceAt(withoutLink, 1)->item(ActivityType::copyLink));
    // The copy activity then copies nothing.
    Platform::RecordingClipboard clipboard;
    ActivityViewController sheet(withoutLink.activityItems,
                                 withoutLink.configuration.customActivities);
    // The task has to finish before the clipboard is looked at, or an empty record would prove
    // nothing.
    TaskAwait::await(sheet.perform(ActivityType::copyLink));
    EXPECT_TRUE(clipboard.written().empty());
}

// The shared file is named after the decision as one safe file name, in a folder that only
// the user can enter; a second share rewrites it.
TEST(ShareItem, TheSharedFileIsSafelyNamedInAPrivateFolder) {
    const TemporaryFolder home("wheelwise-share-home");
    const ScopedEnvironment environment("WHEELWISE_HOME", home.path().string());
    struct Case {
        std::string name;
        QString fileName;
    };
    // Slashes become hyphens and leading dots go: "../../.bashrc" turns into "..-..-.bashrc" and
    // then "-..-.bashrc", which can no longer climb out of the folder. A line feed is dropped
    // without a replacement, and an empty name becomes "Untitled".
    const Case cases[] = {
        {"Lunch", QStringLiteral("Lunch.wwcs")},
        {"../../.bashrc", QStringLiteral("-..-.bashrc.wwcs")},
        {"a/b", QStringLiteral("a-b.wwcs")},
        {"", QStringLiteral("Untitled.wwcs")},
        {"晚饭\n吃什么", QStringLiteral("晚饭吃什么.wwcs")},
    };
    for (const Case &testCase : cases) {
        // Both activities ask for a file and get the same path, so the second pass meets the file
        // the first one left behind.
        for (const QString &type :
             {SystemActivityType::airDrop, SystemActivityType::addToiCloudDrive}) {
            const ShareItem item(lunch(testCase.name), ShareSource::list);
            const std::optional<ActivityValue> file = sourceAt(item, 1)->item(type);
            ASSERT_TRUE(file) << testCase.name;
            const QFileInfo info(std::get<QUrl>(*file).toLocalFile());
            EXPECT_EQ(info.fileName(), testCase.fileName);
            const QFileInfo folder(info.absolutePath());
            EXPECT_EQ(folder.absolutePath(),
                      QString::fromStdString((home.path() / "tmp").string()));
            // Clears the owner's and the current user's bits and expects nothing to remain. Mode
            // 0700 passes; 0755 would leave the read and execute bits of group and others.
            EXPECT_EQ(folder.permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                               QFileDevice::WriteUser | QFileDevice::ExeUser),
                      QFileDevice::Permissions());
            QFile written(info.filePath());
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            // Reading the file back as a decision shows that it is complete, valid JSON.
            const auto decoded = ZerezozuCore::JsonDecoder().decode<ZerezozuCore::Zerezozu>(
                written.readAll().toStdString());
            EXPECT_NE(decoded.id(), "D1");
            // Only the file name is cleaned. The decision inside "a-b.wwcs" is still called "a/b".
            EXPECT_EQ(decoded.name(), testCase.name);
            EXPECT_FALSE(decoded.tags().has_value() && !decoded.tags()->empty());
        }
    }
}

// The messengers get the name, a line feed and the link as one query value.
TEST(ShareChannels, MessengerURLs) {
    struct Case {
        QString type;
        QString name;
        const char *expected;
    };
    const QString shortLink = QStringLiteral("https://s.example.com/decisions/A1");
    // Characters with a meaning in a query must be escaped: a bare "&" would start a new
    // parameter, "#" would end the query, and "+" is often read as a space. So "1+1? #2" becomes
    // "1%2B1?%20%232", where "?" may stay. The line feed is %0A, and other scripts are escaped as
    // their UTF-8 bytes.
    const Case cases[] = {
        {ActivityType::messages, QStringLiteral("Lunch"),
         "sms:&body=Lunch%0Ahttps://s.example.com/decisions/A1"},
        {ActivityType::telegram, QStringLiteral("Tom & Jerry = fun"),
         "tg://msg?text=Tom%20%26%20Jerry%20%3D%20fun%0Ahttps://s.example.com/decisions/A1"},
        {ActivityType::whatsApp, QStringLiteral("1+1? #2"),
         "whatsapp://send?text=1%2B1?%20%232%0Ahttps://s.example.com/decisions/A1"},
        {ActivityType::messages, QStringLiteral("晚饭 🍜"),
         "sms:&body=%E6%99%9A%E9%A5%AD%20%F0%9F%8D%9C%0Ahttps://s.example.com/decisions/A1"},
    };
    for (const Case &testCase : cases) {
        const ShareItem item(lunch(testCase.name.toStdString()), ShareSource::wheel);
        // The prefix is an optional that is dereferenced unchecked, so a type added to the table
        // must have one.
        const QUrl url =
            ShareViewModel::schemeURL(*ShareViewModel::schemePrefix(testCase.type),
                                      ShareViewModel::shareText(item, QUrl(shortLink)));
        // Compares the encoded bytes, since a decoded form of the URL could hide a missing escape.
        EXPECT_EQ(url.toEncoded().toStdString(), testCase.expected);
    }
    const ShareItem unnamed(lunch(""), ShareSource::wheel);
    // Without a name the text is the link alone, with no line feed in front.
    EXPECT_EQ(ShareViewModel::shareText(unnamed, QUrl(shortLink)), shortLink);
    // WeChat has no URL prefix, so callers must test the result before using it.
    EXPECT_FALSE(ShareViewModel::schemePrefix(ActivityType::wechat));
}

TEST(ShareChannels, AnalyticsNames) {
    // WhatsApp and Telegram are counted as "system" although they have URL prefixes of their own;
    // Messages keeps its own name.
    const std::pair<QString, const char *> names[] = {
        {ActivityType::copyLink, "copy_link"},
        {ActivityType::copyAsPlainText, "copy_text"},
        {ActivityType::wechat, "wechat"},
        {ActivityType::wechatMoments, "moments"},
        {ActivityType::qq, "qq"},
        {ActivityType::qzone, "qzone"},
        {ActivityType::messages, "messages"},
        {ActivityType::whatsApp, "system"},
        {ActivityType::telegram, "system"},
        {ActivityType::system, "system"},
    };
    for (const auto &[type, name] : names) {
        EXPECT_EQ(ShareViewModel::channelName(type), QLatin1String(name)) << name;
    }
}

// The link the backend answers a share with goes to the desktop and into messages: anything but
// an https address (or an http one of this machine, the local backend) is refused with the
// share's error, as a link that is no URL is. A "file:" link would have been attached to a mail.
TEST(ShareItem, OnlyAWebLinkFromTheBackendIsShared) {
    ServiceTest::ScriptedServer server;
    const auto service = ServiceTest::makeService(server.baseURL(), server.baseURL());
    // createShareLink takes no service argument and uses the installed one, so this must come
    // before the first call.
    ZerezozuService::install(service);
    const std::pair<std::string, bool> links[] = {
        {"https://s.example.com/decisions/A?region=global", true},
        {"http://127.0.0.1:8080/decisions/A", true},
        {"http://localhost:8080/decisions/A", true},
        {"http://[::1]:8080/decisions/A", true},
        {"file:///home/u/.ssh/id_rsa", false},
        {"http://s.example.com/decisions/A", false},
        {"http://127.0.0.1.example.com/decisions/A", false},
        {"ftp://s.example.com/decisions/A", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"/decisions/A", false},
        {"https://", false},
        {"", false},
    };
    for (const auto &[link, shared] : links) {
        SCOPED_TRACE(link);
        // One answer is prepared for each call, and only share_link differs between them, so a
        // refusal can come from nothing else in the reply.
        server.answer(
            {.body = ZerezozuCore::Json{
                 {"id", "S1"},
                 {"name", "Lunch"},
                 {"detail",
                  {{"id", "D1"}, {"name", "Lunch"}, {"options", ZerezozuCore::Json::array()}}},
                 {"state", "shared"},
                 {"is_featured", false},
                 {"save_count", 0},
                 {"like_count", 0},
                 {"is_saved", false},
                 {"is_liked", false},
                 {"created_at", "2024-05-01T12:30:00Z"},
                 {"updated_at", "2024-05-01T12:30:00Z"},
                 {"share_link",
                  link}}.dump()});
        if (shared) {
            EXPECT_EQ(TaskAwait::await(Shareable::createShareLink(lunch(), false)),
                      QUrl(QString::fromStdString(link)));
        } else {
            const auto error = ServiceTest::errorOf<ZerezozuError>(
                [] { TaskAwait::await(Shareable::createShareLink(lunch(), false)); });
            ASSERT_TRUE(error);
            EXPECT_EQ(*error, ZerezozuError(ZerezozuError::ErrorCode::unknown, "Unknown error"));
        }
    }
    // Refused links were requested too: the check is made on the reply, so all 13 rows reach the
    // server.
    EXPECT_EQ(server.received().size(), std::size(links));
    // The slot outlives this test while the server does not; a later test must not find a service
    // that points at it.
    ZerezozuService::install(nullptr);
}
