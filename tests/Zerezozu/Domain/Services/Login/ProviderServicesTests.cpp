/*
 * Checks the provider services one at a time, without LoginManager or a backend: which URLs each
 * one claims, what it hands to the other app, and how results become values or errors. StandIns
 * installs the scripted apps for its lifetime, and the shared services send their requests to
 * them. Several checks count log lines, so each LogCapture has to exist before the calls it
 * counts.
 */
#include "Zerezozu/Domain/Services/Login/AlipayService.h"
#include "Zerezozu/Domain/Services/Login/AppleAuthService.h"
#include "Zerezozu/Domain/Services/Login/AuthInfo.h"
#include "Zerezozu/Domain/Services/Login/MessengerActivityType.h"
#include "Zerezozu/Domain/Services/Login/QQService.h"
#include "Zerezozu/Domain/Services/Login/Redaction.h"
#include "Zerezozu/Domain/Services/Login/WechatService.h"
#include "tests/Zerezozu/Domain/Services/Login/SignInTestSupport.h"
#include "tests/Zerezozu/Domain/Services/ServiceTestSupport.h"
#include "tests/Zerezozu/Interface/UI/Common/LogCapture.h"

#include <gtest/gtest.h>

using namespace SignInTest;
using ServiceTest::await;

// Each link travels as JSON in the launch URL's ext parameter. The service unpacks it and calls
// openURLHandler only for links it accepts, so the size of the opened list tells the outcome.
TEST(WechatServiceTest, ALaunchMessageOpensOnlyADecisionLinkOfThisApp) {
    StandIns standIns;
    LogCapture log;
    std::vector<QUrl> opened;
    // The service is shared by the whole process and this handler refers to a local list, so it
    // has to be removed before the test returns.
    WechatService::shared().openURLHandler = [&opened](const QUrl &url) {
        opened.push_back(url);
        return true;
    };
    const auto launch = [](const QString &extInfo) {
        QUrl url(QStringLiteral("wx0wheelwise0local://launch"));
        // A null string stands for a launch without any ext parameter, which is not the same as an
        // empty one.
        if (!extInfo.isNull()) {
            // The JSON holds quotes, colons and slashes, and a link could hold an ampersand;
            // encoding keeps all of it inside the one parameter.
            url.setQuery(QStringLiteral("ext=") +
                         QString::fromLatin1(QUrl::toPercentEncoding(extInfo)));
        }
        return WechatService::shared().handle(url);
    };
    struct Case {
        const char *link;
        bool opens;
    };
    for (const Case &testCase : std::initializer_list<Case>{
             {"https://wheelwise.larkfen.com/decisions/A1", true},
             {"https://wheelwise.larkfen.cn/decisions/b-2", true},
             {"http://127.0.0.1:8080/decisions/C3", true},
             {"wheelwise://wheelwise.larkfen.com/decisions/D4", true},
             {"http://wheelwise.larkfen.com/decisions/A1", false},
             {"https://elsewhere.example/decisions/A1", false},
             {"https://wheelwise.larkfen.com/settings", false},
             {"https://wheelwise.larkfen.com/decisions/A1/../../x", false},
             {"https://user@wheelwise.larkfen.com/decisions/A1", false},
             {"file:///etc/decisions/A1", false},
             {"javascript:alert(1)", false},
         }) {
        opened.clear();
        const QString ext = QStringLiteral(R"({"url":"%1"})").arg(QLatin1String(testCase.link));
        // The launch is claimed even when its link is refused: the message was meant for this app,
        // and only the opening is withheld.
        EXPECT_TRUE(launch(ext)) << testCase.link;
        EXPECT_EQ(opened.size(), testCase.opens ? 1U : 0U) << testCase.link;
    }
    EXPECT_TRUE(launch(QString()));
    // Eleven links and the launch without ext make 12 lines. Only that last launch fails to
    // decode; a refused link still decodes.
    EXPECT_EQ(log.linesContaining("[info] [WechatService] Message ext info: ").size(), 12U);
    EXPECT_EQ(log.linesContaining("[WechatService] Failed to decode WechatLaunchPayload: ").size(),
              1U);
    EXPECT_FALSE(WechatService::shared().handle(QUrl(QStringLiteral("wx-other://launch"))));
    WechatService::shared().openURLHandler = nullptr;
}

// Three shares but only two scripted answers, as the third target is unknown and must not reach
// the other app.
TEST(WechatServiceTest, CardsGoToTheirSceneAndTheChatOpens) {
    StandIns standIns;
    LogCapture log;
    standIns.apps->cardAnswers = {ShareCardChoice::send, ShareCardChoice::cancel};
    const QUrl link(QStringLiteral("https://wheelwise.larkfen.com/decisions/A"));
    await(WechatService::shared().share(link, std::nullopt, std::nullopt, std::nullopt,
                                        ActivityType::wechat));
    await(WechatService::shared().share(link, std::nullopt, QStringLiteral("Dinner?"),
                                        QStringLiteral("Pizza or pasta"),
                                        ActivityType::wechatMoments));
    // An unsupported target does not throw: the share completes, and the logged error is its only
    // trace.
    await(WechatService::shared().share(link, std::nullopt, std::nullopt, std::nullopt,
                                        QStringLiteral("com.tencent.mqq.qzone")));
    ASSERT_EQ(standIns.apps->cards.size(), 2U) << "the unknown target sends nothing";
    EXPECT_EQ(standIns.apps->cards[0].target, "chat");
    // A missing title falls back to the app's name, while a missing description stays empty.
    EXPECT_EQ(standIns.apps->cards[0].title, qtTrId("app_name"));
    EXPECT_EQ(standIns.apps->cards[0].description, "");
    EXPECT_EQ(standIns.apps->cards[0].url, link);
    EXPECT_EQ(standIns.apps->cards[1].target, "timeline");
    EXPECT_EQ(standIns.apps->cards[1].title, "Dinner?");
    EXPECT_EQ(log.linesContaining("[error] 💣 [WechatService] Unsupported share method: "
                                  "com.tencent.mqq.qzone")
                  .size(),
              1U);
    // WeChat answers each card; the answers are not sign-ins.
    EXPECT_TRUE(eventually([&] {
        // Counts the sent card and the cancelled one alike. No sign-in is waiting, so each answer
        // ends up as an unhandled response.
        return log.linesContaining("[warn] [WechatService] Unhandled response: ").size() == 2;
    }));

    await(WechatService::shared().openCustomerService());
    ASSERT_EQ(standIns.apps->chats.size(), 1U);
    EXPECT_EQ(standIns.apps->chats[0].corpID, "ww0larkfen");
    EXPECT_EQ(log.linesContaining("[info] [WechatService] contact").size(), 1U);
}

TEST(QQServiceTest, SendResultsBecomeTheirErrors) {
    struct Case {
        int result;
        QQError::Code code;
    };
    for (const Case &testCase :
         std::initializer_list<Case>{{1, QQError::Code::qqNotInstalled},
                                     {7, QQError::Code::appShareAsync},
                                     {10001, QQError::Code::qzoneNotSupportImage},
                                     {-1, QQError::Code::sendFailed}}) {
        // Checked in both directions, so that a code added to one mapping but not to the other is
        // noticed. A number without a code, such as 9, gives nothing.
        EXPECT_EQ(QQError::fromRawValue(testCase.result), testCase.code);
        EXPECT_EQ(QQError(testCase.code).errorCode(), testCase.result);
    }
    EXPECT_EQ(QQError::fromRawValue(9), std::nullopt);

    const QUrl link(QStringLiteral("https://wheelwise.larkfen.cn/decisions/A"));
    // Turns a thrown QQError into a value that can be compared. An exception of another type is
    // not caught and fails the test.
    const auto shareError = [&link](const QString &activityType) -> std::optional<QQError::Code> {
        try {
            await(QQService::shared().share(link, std::nullopt, std::nullopt, std::nullopt,
                                            activityType));
        } catch (const QQError &error) {
            return error.code();
        }
        return std::nullopt;
    };
    EXPECT_EQ(shareError(ActivityType::qq), QQError::Code::qqNotInstalled) << "without the QQ app";
    StandIns standIns;
    standIns.apps->cardAnswers = {ShareCardChoice::send};
    EXPECT_EQ(shareError(ActivityType::qzone), std::nullopt);
    ASSERT_EQ(standIns.apps->cards.size(), 1U);
    EXPECT_EQ(standIns.apps->cards[0].target, "qzone");
    // A missing description becomes the slogan here, whereas a WeChat card leaves it empty.
    EXPECT_EQ(standIns.apps->cards[0].description, qtTrId("share_slogan"));
    EXPECT_EQ(shareError("com.tencent.xin.Moments"), QQError::Code::sendFailed);
    EXPECT_EQ(await(QQService::shared().login()), ZerezozuCore::Json(""));

    // The number after "tencent" has to be this app's own: 1100000001 is claimed, 999 is not. The
    // universal link below carries the same number in its path, and an activity without a URL is
    // refused.
    EXPECT_TRUE(QQService::shared().handle(
        QUrl(QStringLiteral("tencent1100000001://response_from_qq?error=0"))));
    EXPECT_FALSE(QQService::shared().handle(QUrl(QStringLiteral("tencent999://x"))));
    UserActivity universalLink;
    universalLink.webpageURL =
        QUrl(QStringLiteral("https://wheelwise.larkfen.cn/qq_conn/1100000001/x"));
    EXPECT_TRUE(QQService::shared().handle(universalLink));
    EXPECT_FALSE(QQService::shared().handle(UserActivity{}));
}

TEST(AlipayServiceTest, TheStateIsTheBase64OfAnUpperCaseUUIDAndTheAuthorizationURLIsFixed) {
    const QString state = AlipayService::makeState();
    // A UUID in text form has 36 characters, and Base64 turns every 3 bytes into 4 characters: 36
    // / 3 * 4 = 48, without padding.
    EXPECT_EQ(state.size(), 48);
    // Upper-casing the decoded text changes nothing, which shows that its hex letters were
    // upper-case already.
    EXPECT_EQ(QByteArray::fromBase64(state.toLatin1()).toUpper(),
              QByteArray::fromBase64(state.toLatin1()));
    EXPECT_EQ(AlipayService::shared().authorizationURL(QStringLiteral("S")),
              "https://auth.alipay.wheelwise.invalid/auth?auth_type=PURE_OAUTH_SDK&app_id="
              "2021000000000001&scope=auth_user&state=S");
    EXPECT_TRUE(
        AlipayService::shared().handle(QUrl(QStringLiteral("any://apmqpdispatch?resultCode=0"))))
        << "the scheme is not looked at";
    // The scheme looks like the app's own but the host is not apmqpdispatch, so the URL is
    // refused: the host decides.
    EXPECT_FALSE(
        AlipayService::shared().handle(QUrl(QStringLiteral("ap2021000000000001://other"))));
    EXPECT_FALSE(AlipayService::shared().handle(UserActivity{}));
}

TEST(AppleAuthServiceTest, ThePayloadHasTheGivenNameAloneAndACredentialOfAnotherKindFails) {
    using namespace Platform::ProviderApps;
    AppleAuthService apple;
    LogCapture log;
    StandIns standIns;
    // Without a scripted consent the login keeps waiting, so the test can complete it by calling
    // the service's callbacks directly.
    standIns.apps->consentAnswers = {};
    const auto pending = start(apple.login());
    apple.didCompleteWithAuthorization(AppleIDCredential{
        .user = "u1",
        .authorizationCode = QByteArray("c"),
        .identityToken = QByteArray("t"),
        .fullName = PersonNameComponents{.givenName = "Ada", .familyName = "Lovelace"}});
    ASSERT_TRUE(eventually([&] { return pending->done; }));
    // The code and token arrive as bytes and leave as strings. The family name is dropped, so "Ada
    // Lovelace" is passed on as "Ada".
    EXPECT_EQ(pending->value,
              (ZerezozuCore::Json{
                  {"auth_code", "c"}, {"user_id", "u1"}, {"id_token", "t"}, {"name", "Ada"}}));

    const auto other = start(apple.login());
    // A password credential has no code or token to send, so the login ends with an error instead
    // of a partial payload.
    apple.didCompleteWithAuthorization(PasswordCredential{.user = "u1", .password = "p"});
    ASSERT_TRUE(eventually([&] { return other->done; }));
    EXPECT_TRUE(other->error);
    EXPECT_EQ(log.linesContaining("[error] 💣 [AppleAuthService] apple_auth_failed").size(), 1U);
    // The login has already ended, so this callback must neither resume it again nor log a second
    // error.
    apple.didCompleteWithError(SignInError(SignInError::Code::canceled, "late"));
    EXPECT_EQ(log.linesContaining("[error]").size(), 1U) << "nothing waits for a late callback";
}

TEST(RedactionTest, SecretsOfAURLAreLeftOut) {
    // Only the value is replaced. Parameter names and the state stay readable, so a log line still
    // shows which answer it was.
    EXPECT_EQ(Redaction::redactedURL(QUrl(QStringLiteral("wx1://oauth?code=SECRET&state=S1"))),
              "wx1://oauth?code=<redacted>&state=S1");
    EXPECT_EQ(
        Redaction::redactedURL(
            QUrl(QStringLiteral("s:/oauth2redirect?id_token=A&access_token=B&refresh_token=C"))),
        "s:/oauth2redirect?id_token=<redacted>&access_token=<redacted>&refresh_token=<redacted>");
}
