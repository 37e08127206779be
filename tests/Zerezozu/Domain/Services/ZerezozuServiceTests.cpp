/*
 * Pins down the client's HTTP behaviour with scripted servers, one for each edition, whose replies
 * the tests choose freely. A test sets the reply first, then makes the call, then looks at what
 * the server received, what was returned or thrown, and what was logged. That order matters
 * because a server repeats its last reply until a new one is set. The tests cover the form of each
 * request, how statuses and bodies turn into errors, which ids and addresses are refused before
 * anything is sent, and what may appear in the log.
 */
#include "ServiceTestSupport.h"
#include "Zerezozu/Domain/Services/NetworkError.h"
#include "Zerezozu/Domain/Services/ZerezozuError.h"
#include "Zerezozu/Domain/Services/ZerezozuService.h"
#include "ZerezozuCore/DecodingError.h"
#include "tests/Zerezozu/Interface/UI/Common/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ServiceTest;
using ZerezozuCore::Json;
using Code = ZerezozuError::ErrorCode;

namespace {

// One date has a fraction of a second and the other has none, so decoding a reply has to accept
// both forms.
constexpr const char *zerezozuJson =
    R"({"id":"D","name":"Lunch","options":[{"id":"1","name":"Soup"}],)"
    R"("created_at":"2024-05-01T12:30:00Z","updated_at":"2024-05-01T12:30:00.250Z"})";

// A moderator's reply differs by the version field alone; the first test reads it back as 3.
std::string detailJson(bool forModerator = false) {
    return std::string(R"({"id":"S1","name":"Lunch","detail":)") + zerezozuJson +
           R"(,"state":"published",)" + (forModerator ? R"("version":3,)" : "") +
           R"("is_featured":false,"save_count":2,"like_count":0,"is_saved":false,)"
           R"("is_liked":false,"created_at":"2024-05-01T12:30:00Z",)"
           R"("updated_at":"2024-05-01T12:30:00Z","share_link":"https://x.app/decisions/S1"})";
}

// The region is cn although the login test asks for global, so that test can tell the server's
// region from the requested one.
const std::string userJson =
    R"({"id":"U","session_id":"SESSION","auth_list":[{"id":"A","type":"apple"}],"region":"cn"})";
const std::string authJson = R"({"id":"A2","type":"google","name":"Al"})";
const std::string pageJson = R"({"data":[],"pagination":{"has_more":false,"page_size":20}})";

// The order of the members matters. The servers must exist before the service is built from their
// addresses, and since members are destroyed in reverse, the client goes before the servers it
// talks to.
class ZerezozuServiceTest : public ::testing::Test {
protected:
    ZerezozuServiceTest()
        : service(makeService(global.baseURL(), cn.baseURL())) {}

    ScriptedServer global;
    ScriptedServer cn;
    std::shared_ptr<ZerezozuService> service;
};

// The id and the tag are there to be missed: an upload must carry neither of them.
ZerezozuCore::Zerezozu localDecision() {
    return ZerezozuCore::Zerezozu({.id = std::string("LOCAL"),
                                   .name = "Dinner",
                                   .options = {ZerezozuCore::Option({.name = "Pizza"})},
                                   .tags = std::vector<std::string>{"T1"},
                                   .language = std::string("en")});
}

} // namespace

TEST_F(ZerezozuServiceTest, EachOperationSendsItsMethodPathHeadersAndBody) {
    service->sessionIDProvider = [] { return std::optional<std::string>("SESSION"); };
    struct Case {
        const char *name;
        std::function<void()> call;
        std::string reply;
        std::string method;
        std::string path;
        std::string query;
        // The keys of the body, in order; none: no body.
        std::optional<std::vector<std::string>> bodyKeys;
    };
    ZerezozuService &s = *service;
    // The rows run in turn against the same service. The call itself checks values decoded from
    // the reply, and the loop then checks the request that was sent. A new operation needs a row
    // with a reply it can decode, otherwise the call throws before the request is looked at.
    const std::vector<Case> cases{
        {"login",
         [&] {
             EXPECT_EQ(await(s.login(AuthType::apple, {{"code", "c"}}, Region::global)).region,
                       Region::cn);
         },
         userJson, "POST", "/v1/login", "",
         std::vector<std::string>{"auth_type", "auth_info", "device_info"}},
        {"addAuthentication",
         [&] {
             EXPECT_EQ(await(s.addAuthentication(AuthType::google, {{"code", "c"}})).name, "Al");
         },
         authJson, "POST", "/v1/authentications", "",
         std::vector<std::string>{"auth_type", "auth_info", "device_info"}},
        {"deleteAuthentication", [&] { await(s.deleteAuthentication(AuthType::google)); }, "{}",
         "DELETE", "/v1/authentications/google", "", std::nullopt},
        {"logout", [&] { await(s.logout()); }, "null", "POST", "/v1/logout", "", std::nullopt},
        {"deleteAccount", [&] { await(s.deleteAccount()); }, "{}", "DELETE", "/v1/users/me", "",
         std::nullopt},
        {"zerezozuDetail",
         [&] { EXPECT_EQ(await(s.zerezozuDetail("S1", Region::global)).detail.name(), "Lunch"); },
         detailJson(), "GET", "/v1/decisions/S1", "", std::nullopt},
        {"listZerezozus",
         [&] {
             // The cursor is made of characters that mean something in a query. They must arrive
             // as c%2B%2F%3D: a bare + could be read as a space and a bare = as a separator.
             EXPECT_FALSE(await(s.listZerezozus(true, ZerezozuService::SortBy::latest, "c+/=", 20,
                                                "zh-Hans"))
                              .pagination.hasMore);
         },
         pageJson, "GET", "/v1/decisions",
         "featured=true&sort_by=latest&cursor=c%2B%2F%3D&page_size=20&language=zh-Hans",
         std::nullopt},
        {"listZerezozus, page size only", [&] { await(s.listZerezozus({}, {}, {}, 20, {})); },
         pageJson, "GET", "/v1/decisions", "page_size=20", std::nullopt},
        {"createSharedZerezozu",
         [&] { await(s.createSharedZerezozu(localDecision(), ZerezozuShareType::publication)); },
         detailJson(), "POST", "/v1/decisions", "",
         std::vector<std::string>{"zerezozu", "share_type"}},
        {"saveZerezozu", [&] { await(s.saveZerezozu("S1")); }, "{}", "POST",
         "/v1/decisions/S1/save", "", std::nullopt},
        {"adminZerezozuDetail", [&] { EXPECT_EQ(await(s.adminZerezozuDetail("S1")).version, 3); },
         detailJson(true), "GET", "/v1/admin/decisions/S1", "", std::nullopt},
        {"approveZerezozu", [&] { await(s.approveZerezozu("S1")); }, detailJson(true), "PATCH",
         "/v1/admin/decisions/S1/approve", "", std::nullopt},
        {"rejectZerezozu",
         [&] { await(s.rejectZerezozu("S1", ZerezozuRejectReason::lowQuality, std::nullopt)); },
         detailJson(true), "PATCH", "/v1/admin/decisions/S1/reject", "",
         std::vector<std::string>{"reason_code"}},
        {"blockZerezozu", [&] { await(s.blockZerezozu("S1", ZerezozuBlockReason::other, "why")); },
         detailJson(true), "PATCH", "/v1/admin/decisions/S1/block", "",
         std::vector<std::string>{"reason_code", "reason_detail"}},
        {"unblockZerezozu", [&] { await(s.unblockZerezozu("S1")); }, detailJson(true), "PATCH",
         "/v1/admin/decisions/S1/unblock", "", std::nullopt},
        {"featureZerezozu", [&] { await(s.featureZerezozu("S1", false)); }, detailJson(true),
         "PATCH", "/v1/admin/decisions/S1/feature", "", std::vector<std::string>{"is_featured"}},
        {"updateZerezozu",
         [&] {
             // Giving no description still sends the key, so all three keys are expected; the
             // values are checked at the end of this test.
             await(
                 s.updateZerezozu("S1", AdminZerezozuContentUpdate::make(" N ", "", std::nullopt)));
         },
         detailJson(true), "PATCH", "/v1/admin/decisions/S1", "",
         std::vector<std::string>{"name", "icon", "description"}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        global.answer({.body = test.reply});
        test.call();
        // A copy taken under the server's lock, so it stays valid while later requests are
        // recorded.
        const std::optional<ReceivedRequest> sent = global.last();
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->method, test.method);
        EXPECT_EQ(sent->path, test.path);
        EXPECT_EQ(sent->query, test.query);
        EXPECT_EQ(sent->header("Content-Type"), "application/json");
        EXPECT_EQ(sent->header("authorization"), "SESSION");
        // Without a body there is nothing to parse, and parsing an empty text would throw, so the
        // loop moves on here.
        if (!test.bodyKeys) {
            EXPECT_TRUE(sent->body.empty()) << sent->body;
            continue;
        }
        const Json body = Json::parse(sent->body);
        std::vector<std::string> keys;
        for (const auto &item : body.items()) {
            keys.push_back(item.key());
        }
        // This compares order as well as names, and "name, icon, description" is not alphabetical,
        // so it relies on Json keeping the keys in the order of the text.
        EXPECT_EQ(keys, *test.bodyKeys);
    }

    // The bodies' values: the device details, the upload's copy with its dates as numbers, and
    // the edit's explicit nulls.
    global.answer({.body = userJson});
    await(s.login(AuthType::apple, {{"code", "c"}}, Region::global));
    const Json login = Json::parse(global.last()->body);
    global.answer({.body = authJson});
    await(s.addAuthentication(AuthType::google, {{"code", "c"}}));
    const Json link = Json::parse(global.last()->body);
    EXPECT_EQ(login["device_info"]["brand"], "apple");
    EXPECT_EQ(login["device_info"]["os"], link["device_info"]["os"]);
    // Logging in and adding a sign-in describe the same device with the same system but give the
    // model differently, and the two forms must stay distinct.
    EXPECT_NE(login["device_info"]["model"], link["device_info"]["model"]);
    EXPECT_EQ(login["auth_info"], (Json{{"code", "c"}}));

    global.answer({.body = detailJson()});
    await(s.createSharedZerezozu(localDecision(), ZerezozuShareType::link));
    const Json upload = Json::parse(global.last()->body);
    // The upload is a copy with an id of its own, so the id of the local decision doesn't leave
    // the device.
    EXPECT_NE(upload["zerezozu"]["id"], "LOCAL");
    EXPECT_FALSE(upload["zerezozu"].contains("tags"));
    // Dates go up as numbers although the replies carry them as text, so the two directions need
    // different date settings.
    EXPECT_TRUE(upload["zerezozu"]["created_at"].is_number());
    EXPECT_EQ(upload["share_type"], "link");

    global.answer({.body = detailJson(true)});
    await(s.updateZerezozu("S1", AdminZerezozuContentUpdate::make(" N ", "", std::nullopt)));
    // " N " is trimmed to "N", while the empty icon and the absent description both become null.
    // The whole text is compared because leaving a key out is not the same as sending it as null.
    EXPECT_EQ(global.last()->body, R"({"name":"N","icon":null,"description":null})");
}

TEST_F(ZerezozuServiceTest, TheRegionChoosesTheHostAndNoSessionSendsNoAuthorization) {
    cn.answer({.body = userJson});
    await(service->login(AuthType::wechat, Json::object(), Region::cn));
    // Nothing may reach the other edition: a login sent to the wrong host would show up here.
    EXPECT_TRUE(global.received().empty());
    ASSERT_TRUE(cn.last());
    EXPECT_EQ(cn.last()->path, "/v1/login");
    EXPECT_FALSE(cn.last()->header("authorization")) << "nobody signed in";

    // An empty session is a value and is still sent (on a GET too, with the content type).
    RawRequestCapture raw(detailJson());
    // Both editions point at the capture, which answers one request; a second call through this
    // client would get no reply.
    const auto empty = makeService(raw.baseURL(), raw.baseURL());
    empty->sessionIDProvider = [] { return std::optional<std::string>(""); };
    await(empty->zerezozuDetail("S1", Region::global));
    const std::string head = raw.head();
    // rfind with position 0 matches at the start of the text only, so this tests how the head
    // begins.
    EXPECT_EQ(head.rfind("GET /v1/decisions/S1 HTTP/1.1\r\n", 0), 0U) << head;
    // The leading CR LF ties the match to the start of a header line, and the trailing one proves
    // that the value is empty.
    EXPECT_NE(head.find("\r\nauthorization: \r\n"), std::string::npos) << head;
    EXPECT_NE(head.find("\r\nContent-Type: application/json\r\n"), std::string::npos) << head;
}

TEST_F(ZerezozuServiceTest, StatusCodesOutside2xxFailWithTheBodysErrorOrUnknown) {
    // The two ends of the accepted range; 300 below is the first status that must fail.
    for (int status : {200, 299}) {
        global.answer({.status = status, .body = detailJson()});
        EXPECT_NO_THROW(await(service->zerezozuDetail("S1", Region::global))) << status;
    }
    for (int status : {300, 304, 401, 500}) {
        global.answer({.status = status, .body = R"({"code":"NOT_FOUND","message":"gone"})"});
        const auto error =
            errorOf<ZerezozuError>([&] { await(service->zerezozuDetail("S1", Region::global)); });
        ASSERT_TRUE(error) << status;
        // A 304 carries no body at all.
        if (status != 304) {
            // For a 304 the error's presence is all that is checked, as the code and message in
            // the scripted body can't arrive.
            EXPECT_EQ(*error, ZerezozuError(Code::notFound, "gone")) << status;
        }
    }

    // Capturing starts after the loop above, so its failures don't add to the count of lines
    // checked below.
    const LogCapture log;
    // A page, nothing at all, a missing message, a code in the wrong case, a code nobody knows and
    // JSON cut short. None of them is a complete error, so each must end as the same unknown error
    // and no half-read code may get through.
    for (const char *body : {"<html><body>Bad gateway</body></html>", "", R"({"code":"NOT_FOUND"})",
                             R"({"code":"forbidden","message":"m"})",
                             R"({"code":"NOPE","message":"m"})", R"({"code":"NOT_FOUND","mess)"}) {
        SCOPED_TRACE(body);
        global.answer({.status = 502, .body = body});
        const auto error =
            errorOf<ZerezozuError>([&] { await(service->zerezozuDetail("S1", Region::global)); });
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, ZerezozuError(Code::unknown, "Unknown error"));
    }
    const auto failed = log.linesContaining("service_request_failed: [global] [GET] " +
                                            global.baseURL().toStdString() + "/v1/decisions/S1");
    // One line for each of the six bodies, in the order sent, so the first belongs to the HTML
    // page.
    ASSERT_EQ(failed.size(), 6U);
    EXPECT_NE(failed[0].find("Bad gateway"), std::string::npos) << "the page's text is logged";
    EXPECT_NE(failed[0].find("ZerezozuError (code: unknown message: Unknown error)"),
              std::string::npos)
        << failed[0];
}

TEST_F(ZerezozuServiceTest, EveryServerCodeBecomesItsError) {
    // The cast relies on the codes being numbered from 0 without gaps. A code added at the end
    // goes untested until the 13 is raised.
    for (int index = 0; index < 13; ++index) {
        const auto code = static_cast<Code>(index);
        const std::string raw(ZerezozuError::rawValue(code));
        global.answer({.status = 400, .body = R"({"code":")" + raw + R"(","message":"text"})"});
        const auto error = errorOf<ZerezozuError>([&] { await(service->saveZerezozu("S1")); });
        ASSERT_TRUE(error) << raw;
        EXPECT_EQ(*error, ZerezozuError(code, "text")) << raw;
    }
}

TEST_F(ZerezozuServiceTest, A2xxBodyThatDoesNotDecodeIsTheDecodersErrorAndNeverACrash) {
    // The status is 200 by default, so these fail on the body alone and must surface as a decoding
    // error, not as the server's own error type.
    for (const char *body : {"", "<html>ok</html>", R"({"id":"S1")", "[]", "null"}) {
        SCOPED_TRACE(body);
        global.answer({.body = body});
        EXPECT_TRUE(errorOf<ZerezozuCore::DecodingError>(
            [&] { await(service->zerezozuDetail("S1", Region::global)); }));
    }
    // The operations that answer nothing still need JSON: null and any object will do.
    global.answer({.body = ""});
    EXPECT_TRUE(errorOf<ZerezozuCore::DecodingError>([&] { await(service->saveZerezozu("S1")); }));
    // The content is ignored as long as it parses, so even an array will do, whereas the empty
    // body above does not.
    for (const char *body : {"null", "{}", R"({"any":1})", "[1]"}) {
        global.answer({.body = body});
        EXPECT_NO_THROW(await(service->saveZerezozu("S1"))) << body;
    }
}

TEST_F(ZerezozuServiceTest, AnIdThatIsNotOnePathSegmentIsRefusedBeforeAnyRequest) {
    // Besides plain separators and dots, the list holds their escaped forms in either case.
    // "%252e%252e" is escaped twice: decoded once it is "%2e%2e", and decoded again it is "..", so
    // checking a single round of decoding would let it through.
    for (const char *id : {"a/b", "..", ".", "", "%2e%2E", "%2F", "a%2fb", "%252e%252e", "a\\b"}) {
        SCOPED_TRACE(id);
        const auto error =
            errorOf<ZerezozuError>([&] { await(service->zerezozuDetail(id, Region::global)); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), Code::invalidURL);
    }
    EXPECT_TRUE(global.received().empty());

    // Anything else is one segment, escaped so that it opens no query or fragment.
    global.answer({.body = detailJson()});
    await(service->zerezozuDetail("a b?c#d%41", Region::global));
    // The server has decoded the path once, and %41 is still %41 and not A, so the client must
    // have escaped the percent sign itself. The ? is part of the path for the same reason, which
    // leaves the query empty.
    EXPECT_EQ(global.last()->path, "/v1/decisions/a b?c#d%41");
    EXPECT_EQ(global.last()->query, "");
}

TEST_F(ZerezozuServiceTest, NoHttpAnswerIsANetworkErrorNotABackendError) {
    // The short limit keeps the test quick; the scripted server holds its reply back until it is
    // torn down, long after the 200 ms are over.
    const auto slow = makeService(global.baseURL(), cn.baseURL(), std::chrono::milliseconds(200));
    global.answer({.body = detailJson(), .hang = true});
    const auto timedOut =
        errorOf<NetworkError>([&] { await(slow->zerezozuDetail("S1", Region::global)); });
    ASSERT_TRUE(timedOut);
    EXPECT_EQ(timedOut->kind(), NetworkError::Kind::timedOut);

    // Nothing is expected to listen on port 1 of this machine, so the connection is refused at
    // once and no time limit comes into play.
    const auto nobody =
        makeService(QStringLiteral("http://127.0.0.1:1"), QStringLiteral("http://127.0.0.1:1"));
    const auto refused =
        errorOf<NetworkError>([&] { await(nobody->zerezozuDetail("S1", Region::global)); });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind(), NetworkError::Kind::cannotConnect);

    // Logging out swallows it.
    const LogCapture log;
    // The user must be able to log out without a network, so the failure leaves a single log line
    // and no exception.
    EXPECT_NO_THROW(await(nobody->logout()));
    EXPECT_EQ(log.linesContaining("service_logout_failed").size(), 1U);
}

// Plain http goes only to this machine (a local backend); anywhere else the address is https.
TEST_F(ZerezozuServiceTest, AnAddressThatIsNoBaseAddressSendsNothing) {
    // The last two look local without being so plain: 127.0.0.1.example.com merely begins like the
    // loopback address, and the other puts a user name before it. A check of the text's beginning
    // would accept the first.
    for (const char *address : {"", "not a url", "ftp://host", "https://host/path", "https://",
                                "file:///tmp", "http://example.com", "http://10.0.0.1:8080",
                                "http://127.0.0.1.example.com", "http://user@127.0.0.1:8080"}) {
        const auto broken = makeService(QString::fromUtf8(address), global.baseURL());
        const auto error =
            errorOf<ZerezozuError>([&] { await(broken->zerezozuDetail("S1", Region::global)); });
        ASSERT_TRUE(error) << address;
        EXPECT_EQ(error->code(), Code::clientError);
    }
    // The working server is the other edition's address, so a client that fell back to it would be
    // noticed here.
    EXPECT_TRUE(global.received().empty());
}

TEST_F(ZerezozuServiceTest, TheLogHoldsNoRequestBodySessionOrReplyCredential) {
    const LogCapture log;
    service->sessionIDProvider = [] { return std::optional<std::string>("SECRET-SESSION"); };
    global.answer({.body = userJson, .headers = {{"Set-Cookie", "sid=COOKIE"}, {"X-Trace", "t1"}}});
    await(service->login(AuthType::apple, {{"code", "SIGN-IN-CODE"}}, Region::global));
    // A refused logout is swallowed like a failed connection, so errorOf finds nothing, but the
    // failure is logged and its reply header must be kept out of that line.
    global.answer({.status = 401,
                   .body = R"({"code":"UNAUTHORIZED","message":"no"})",
                   .headers = {{"authorization", "REPLY-TOKEN"}}});
    EXPECT_TRUE(errorOf<ZerezozuError>([&] { await(service->logout()); }) == std::nullopt);

    const std::vector<std::string> lines = log.lines();
    ASSERT_FALSE(log.linesContaining("service_request_started: [global] [POST] ").empty());
    const auto succeeded = log.linesContaining("service_request_succeeded: [global] [POST]");
    // Only the login counts as a success here, as the logout got a 401.
    ASSERT_EQ(succeeded.size(), 1U);
    EXPECT_NE(succeeded[0].find("X-Trace: t1"), std::string::npos) << succeeded[0];
    // The header's name stays readable and its value is replaced, while a harmless header such as
    // X-Trace keeps its value.
    EXPECT_NE(succeeded[0].find("Set-Cookie: <redacted>"), std::string::npos) << succeeded[0];
    for (const std::string &line : lines) {
        for (const char *secret : {"SECRET-SESSION", "SIGN-IN-CODE", "COOKIE", "REPLY-TOKEN"}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

// What a link or a server puts into a log line cannot start a line of its own: a link's id with
// a line feed, the reply's headers after their separator and a failure's body all stay on the
// line that logs them, escaped.
TEST_F(ZerezozuServiceTest, EveryLogLineIsOneLine) {
    const LogCapture log;
    // The part after the line feed is shaped like a log entry, so if it were written unescaped a
    // reader would take it for a real one.
    const std::string forged = "abc\n2026-05-01 12:00:00.000 +00:00 [error] 💣 [Forged] injected";
    global.answer({.body = detailJson(), .headers = {{"X-Trace", "t1"}}});
    // The server's library may refuse such a path; only what the app logs counts here.
    errorOf<ZerezozuError>([&] { await(service->zerezozuDetail(forged, Region::global)); });
    // An ordinary request gives the one success line for S1 that is examined below.
    await(service->zerezozuDetail("S1", Region::global));
    // SERVER_ERROR is none of the known codes. What matters is the real line feed in the body,
    // which is logged with the failure.
    global.answer({.status = 500, .body = "{\"code\":\"SERVER_ERROR\",\n\"message\":\"down\"}"});
    EXPECT_TRUE(
        errorOf<ZerezozuError>([&] { await(service->zerezozuDetail("S1", Region::global)); }));

    const std::vector<std::string> lines = log.lines();
    ASSERT_FALSE(lines.empty());
    for (const std::string &line : lines) {
        // A raw line feed would show up inside a captured line or, if lines were split there, as a
        // line that fails the check for its opening bracket.
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_EQ(line.rfind("[", 0), 0U) << "every line starts with its level: " << line;
    }
    // The doubled backslash looks for a backslash followed by the letter n, the escaped form of
    // the line feed.
    EXPECT_EQ(log.linesContaining("get_zerezozu_detail_started: abc\\n2026-05-01").size(), 1U);
    const auto succeeded =
        log.linesContaining("service_request_succeeded: [global] [GET] " +
                            global.baseURL().toStdString() + "/v1/decisions/S1 \\n [");
    ASSERT_EQ(succeeded.size(), 1U);
    EXPECT_NE(succeeded[0].find("X-Trace: t1"), std::string::npos) << succeeded[0];
    const auto failed = log.linesContaining("service_request_failed: [global] [GET] " +
                                            global.baseURL().toStdString() + "/v1/decisions/S1");
    // The request with the forged id can't add to this count even if it failed, because its
    // address is not that of S1.
    ASSERT_EQ(failed.size(), 1U);
    EXPECT_NE(failed[0].find("{\"code\":\"SERVER_ERROR\",\\n\"message\":\"down\"}"),
              std::string::npos)
        << failed[0];
}

// A reply carrying a decision of more options than anyone keeps (a link's or the gallery's) is
// refused with the decoding error, before the options are read.
TEST_F(ZerezozuServiceTest, AReplyOfMoreOptionsThanAnyoneKeepsIsRefused) {
    Json reply = Json::parse(detailJson());
    Json options = Json::array();
    // The <= makes one option too many: with a limit of N the indexes run from 0 to N, which is N
    // + 1 options.
    for (std::size_t index = 0;
         index <= ZerezozuCore::JsonCoderSettings::outsideLimits.maximumOptions; ++index) {
        // A list of pairs that each begin with a string becomes a JSON object, so this adds {"id":
        // ..., "name": "o"} and not a nested array.
        options.push_back({{"id", std::to_string(index)}, {"name", "o"}});
    }
    reply["detail"]["options"] = options;
    global.answer({.body = reply.dump()});
    EXPECT_THROW(await(service->zerezozuDetail("S1", Region::global)), ZerezozuCore::DecodingError);
    // Without the last option the reply holds exactly the limit and must decode in full, which
    // shows that the limit itself is still allowed.
    options.erase(options.size() - 1);
    reply["detail"]["options"] = options;
    global.answer({.body = reply.dump()});
    EXPECT_EQ(await(service->zerezozuDetail("S1", Region::global)).detail.options().size(),
              options.size());
}
