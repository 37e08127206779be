#include "Platform/Logging/RecordingLogger.h"
#include "Platform/Logging/SharedLog.h"
#include "Platform/SingleInstance/SingleInstance.h"
#include "Zerezozu/Domain/Utilities/LoggingSetup.h"
#include "Zerezozu/Interface/App/LaunchRequest.h"

#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>

using Platform::SingleInstance::SingleInstance;

TEST(SingleInstanceTest, TheSocketIsNamedFromTheHomeFolderInTheRuntimeFolder) {
    const QString a = SingleInstance::socketPath("/home/user/.local/share/wheelwise");
    EXPECT_EQ(a, SingleInstance::socketPath("/home/user/.local/share/wheelwise/"));
    EXPECT_NE(a, SingleInstance::socketPath("/home/user/other-home"));
    EXPECT_TRUE(a.startsWith(SingleInstance::runtimeFolder() + "/wheelwise-")) << a.toStdString();
    EXPECT_FALSE(a.contains("user/.local")) << "the home path itself is not in the name";
}

TEST(SingleInstanceTest, ASecondStartHandsItsRequestToTheFirstAndPeersAreChecked) {
    QTemporaryDir folder;
    const QString path = folder.filePath("app.socket");
    // A socket file that nobody answers on is left from an earlier run.
    {
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    SingleInstance first(path);
    long long seenUid = -2;
    first.acceptsPeer = [&](long long uid) {
        seenUid = uid;
        return uid == static_cast<long long>(getuid());
    };
    ASSERT_EQ(first.start(), SingleInstance::Role::primary);

    SingleInstance second(path);
    ASSERT_EQ(second.start(), SingleInstance::Role::secondary);

    LaunchRequest request;
    request.urls = {QUrl("wheelwise://share/decisions/A?x=1"), QUrl("file:///tmp/a b.wwcs")};
    UserActivity activity;
    activity.webpageURL = QUrl("https://wheelwise.larkfen.com/decisions/B");
    activity.userInfo.insert("zerezozuID", "B");
    request.userActivity = activity;
    request.shortcut = "com.larkfen.shortcut.flipcoin";

    QSignalSpy received(&first, &SingleInstance::messageReceived);
    ASSERT_TRUE(SingleInstance::send(path, request.toMessages()));
    while (received.count() < 4 && received.wait(5000)) {
    }
    ASSERT_EQ(received.count(), 4);
    EXPECT_EQ(seenUid, static_cast<long long>(getuid())) << "the peer's uid was read";

    LaunchRequest handedOver;
    for (const QList<QVariant> &message : received) {
        EXPECT_TRUE(handedOver.addMessage(message.at(0).toByteArray()));
    }
    EXPECT_EQ(handedOver.urls, request.urls);
    ASSERT_TRUE(handedOver.userActivity);
    EXPECT_EQ(handedOver.userActivity->webpageURL, activity.webpageURL);
    EXPECT_EQ(handedOver.userActivity->userInfo.value("zerezozuID").toString(), "B");
    EXPECT_EQ(handedOver.shortcut, request.shortcut);

    // A peer the check refuses is heard no further.
    first.acceptsPeer = [](long long) { return false; };
    QSignalSpy refused(&first, &SingleInstance::peerRefused);
    received.clear();
    SingleInstance::send(path, {R"({"url":"wheelwise://x/decisions/C"})"});
    ASSERT_TRUE(refused.wait(5000));
    EXPECT_EQ(received.count(), 0);
}

TEST(SingleInstanceTest, MalformedMessagesAreIgnored) {
    for (const QByteArray &message :
         {QByteArray("not json"), QByteArray(R"({"url":"relative/path"})"),
          QByteArray(R"({"url":42})"), QByteArray(R"({"shortcut":["a"]})"),
          QByteArray(R"({"activity":{"activityType":"x","webpageURL":"::"}})"),
          QByteArray(R"({"other":"x"})"), QByteArray("[]")}) {
        SCOPED_TRACE(message.toStdString());
        LaunchRequest request;
        EXPECT_FALSE(request.addMessage(message));
        EXPECT_TRUE(request.isEmpty());
    }
}

// A connection the socket refuses is logged with its reason, so that a probe by another user
// leaves a trace.
TEST(SingleInstanceTest, ARefusedConnectionIsLogged) {
    QTemporaryDir folder;
    const QString path = folder.filePath("app.socket");
    SingleInstance first(path);
    first.acceptsPeer = [](long long) { return false; };
    ASSERT_EQ(first.start(), SingleInstance::Role::primary);
    LoggingSetup::logRefusedConnections(first);
    const auto log = std::make_shared<Platform::Logging::RecordingLogger>();
    Platform::Logging::SharedLog::shared().addLogger(log);
    const auto removeLogger =
        qScopeGuard([&log] { Platform::Logging::SharedLog::shared().removeLogger(log); });

    QSignalSpy refused(&first, &SingleInstance::peerRefused);
    SingleInstance::send(path, {R"({"url":"wheelwise://x/decisions/C"})"});
    ASSERT_TRUE(refused.wait(5000));
    Platform::Logging::SharedLog::shared().flush();
    const std::string expected = "Refused a connection of another start: peer of another user "
                                 "(uid " +
                                 std::to_string(getuid()) + ")";
    const std::vector<std::string> lines = log->lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string &line) {
        return line.starts_with("[warn] ") && line.ends_with(expected);
    })) << ::testing::PrintToString(lines);
}
