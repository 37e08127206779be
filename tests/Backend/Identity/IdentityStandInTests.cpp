// The identity stand-in: who may ask it for a grant, how many may wait, and how a sign-in's codes
// and tokens are verified and spent.
#include "tests/Backend/BackendCalls.h"

#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/stat.h>
#include <thread>

TEST_F(BackendServerTest, EachProvidersSignInIsVerifiedAndSpentOnce) {
    for (const std::string type : {"wechat", "alipay", "apple", "google"}) {
        const Json info = authInfo(type, "carol-" + type);
        const Reply first = call("POST", "/v1/login", authBody(type, info));
        EXPECT_EQ(first.status, 200) << type << first.body.dump();
        EXPECT_EQ(first.body["auth_list"][0]["name"], "carol-" + type);
        EXPECT_EQ(call("POST", "/v1/login", authBody(type, info)).body["code"], "UNAUTHORIZED")
            << type << ": a code or token is good for one sign-in";
    }
}

TEST_F(BackendServerTest, ForgedMismatchedOrForeignSignInsAreRefused) {
    const auto refused = [&](const std::string &type, const Json &info) {
        const Reply reply = call("POST", "/v1/login", authBody(type, info));
        return reply.status == 401 && reply.body["code"] == "UNAUTHORIZED";
    };
    const auto changed = [](Json info, const std::string &key, const Json &value) {
        info[key] = value;
        return info;
    };
    const Json apple = authInfo("apple", "dave");
    const Json google = authInfo("google", "dave");
    const std::string token = google["id_token"];
    const std::string forged = token.substr(0, token.rfind('.') + 1) + "AAAA";
    const Json otherApple = authInfo("apple", "erin");

    EXPECT_TRUE(refused("wechat", Json::object())) << "no code";
    EXPECT_TRUE(refused("wechat", {{"auth_code", "not-issued"}}));
    EXPECT_TRUE(refused("alipay", authInfo("wechat", "dave"))) << "a code of another provider";
    EXPECT_TRUE(refused("google", changed(google, "id_token", forged))) << "bad signature";
    EXPECT_TRUE(refused("google", changed(google, "id_token", "a.b"))) << "not a token";
    EXPECT_TRUE(refused("apple", changed(apple, "user_id", "erin"))) << "user id of another";
    EXPECT_TRUE(refused("apple", changed(apple, "auth_code", otherApple["auth_code"])))
        << "code and token of two approvals";
    EXPECT_TRUE(refused("apple", changed(apple, "id_token", google["id_token"])))
        << "a token of another provider";
    EXPECT_TRUE(refused("qq", {{"auth_code", "x"}})) << "no QQ sign-in";
    EXPECT_EQ(call("POST", "/v1/login", authBody("apple", apple)).status, 200)
        << "refusals spend nothing of a good approval";

    const Json foreign = Json::parse(server.authInfoJSON("wechat", "dave", "wx-another-app"));
    EXPECT_TRUE(refused("wechat", foreign)) << "issued for another app id";
    const httplib::Result stateless = client.Post(
        "/identity/v1/grants", {{"X-Identity-Secret", server.identitySecret()}},
        Json{{"provider", "wechat"}, {"app_id", "a"}, {"subject", "s"}, {"state", ""}}.dump(),
        "application/json");
    ASSERT_TRUE(stateless);
    EXPECT_EQ(Json::parse(stateless->body)["code"], "BAD_REQUEST")
        << "a grant belongs to a request's state";
}

TEST(BackendServerStartTest, CodesExpireAndEachRunSignsWithItsOwnKey) {
    LocalBackend shortLived({"--code-lifetime", "1"});
    httplib::Client client("127.0.0.1", shortLived.port());
    const auto login = [&client](const std::string &type, const std::string &authInfo) {
        const Json body = {{"auth_type", type},
                           {"auth_info", Json::parse(authInfo)},
                           {"device_info", {{"brand", "apple"}, {"model", "x"}, {"os", "y"}}}};
        const httplib::Result result = client.Post("/v1/login", body.dump(), "application/json");
        return result ? Json::parse(result->body) : Json();
    };
    const std::string expiring = shortLived.authInfoJSON("wechat", "frank");
    // The code lives one second: past that, by the clock, it no longer signs in.
    std::this_thread::sleep_until(std::chrono::system_clock::now() +
                                  std::chrono::milliseconds(1300));
    const Json expired = login("wechat", expiring);
    EXPECT_EQ(expired["code"], "UNAUTHORIZED");
    EXPECT_EQ(expired["message"], "The sign-in code has expired");

    LocalBackend other;
    const std::string fromOtherRun = other.authInfoJSON("google", "frank");
    EXPECT_EQ(login("google", fromOtherRun)["code"], "UNAUTHORIZED")
        << "a token signed by another run's key";
    const httplib::Result unknown = client.Get("/v1/no/such/thing");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    EXPECT_EQ(Json::parse(unknown->body)["code"], "NOT_FOUND");
}

TEST(BackendSafety, TheIdentityStandInAnswersOnlyCallersWithItsSecret) {
    LocalBackend server;
    httplib::Client client("127.0.0.1", server.port());
    const std::string body = Json{
        {"provider", "wechat"},
        {"app_id", LocalBackend::defaultAppID("wechat")},
        {"subject", "mod"},
        {"state", "s1"}}.dump();
    const auto grant = [&](const httplib::Headers &headers) {
        return answerOf(client.Post("/identity/v1/grants", headers, body, "application/json"));
    };
    const std::string secret = server.identitySecret();
    ASSERT_EQ(secret.size(), 64U);
    for (const httplib::Headers &refused :
         {httplib::Headers{}, httplib::Headers{{"X-Identity-Secret", ""}},
          httplib::Headers{{"X-Identity-Secret", secret.substr(1)}},
          httplib::Headers{{"X-Identity-Secret", std::string(64, '0')}}}) {
        const Answer reply = grant(refused);
        EXPECT_EQ(reply.status, 401);
        EXPECT_EQ(reply.body.value("code", ""), "UNAUTHORIZED");
    }
    EXPECT_EQ(grant({{"X-Identity-Secret", secret}}).status, 200);

    // The secret, the database and the folder they are in are this user's alone.
    struct stat info {};
    ASSERT_EQ(::stat(server.identitySecretFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600U);
    ASSERT_EQ(::stat((server.dataFolder() / "wheelwise-backend.sqlite").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600U);

    // Each run makes a secret of its own.
    LocalBackend other;
    EXPECT_NE(other.identitySecret(), secret);
}

TEST(BackendSafety, WaitingGrantsAreBoundedAndExpireByTheirLifetime) {
    // Long enough for the table to fill (each Apple grant is a code and a token) before the
    // first grants expire, however busy the machine.
    LocalBackend server({"--code-lifetime", "10"});
    httplib::Client client("127.0.0.1", server.port());
    const auto grant = [&](int index) {
        const Json body = {{"provider", "apple"},
                           {"app_id", LocalBackend::defaultAppID("apple")},
                           {"subject", "s" + std::to_string(index)},
                           {"state", "state"}};
        return answerOf(client.Post("/identity/v1/grants",
                                    {{"X-Identity-Secret", server.identitySecret()}}, body.dump(),
                                    "application/json"))
            .status;
    };
    int granted = 0;
    while (granted < 1000 && grant(granted) == 200) {
        ++granted;
    }
    EXPECT_GE(granted, 400);
    EXPECT_LT(granted, 1000) << "the table of waiting grants is bounded";
    EXPECT_EQ(grant(granted), 429);
    std::this_thread::sleep_for(std::chrono::milliseconds(10300));
    EXPECT_EQ(grant(granted), 200) << "expired grants make room";
}
