#include "LocalBackend.h"

#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

using Json = nlohmann::ordered_json;

namespace {

// One call and its answer.
struct Reply {
    int status = 0;
    Json body;
};

class BackendServerTest : public ::testing::Test {
protected:
    BackendServerTest()
        : server({"--moderator", "apple:mod"})
        , client("127.0.0.1", server.port()) {}

    Reply call(const std::string &method, const std::string &path, const Json &body = nullptr,
               const std::string &session = {}) {
        httplib::Headers headers;
        if (!session.empty()) {
            headers.emplace("authorization", session);
        }
        const std::string text = body.is_null() ? std::string() : body.dump();
        httplib::Result result =
            method == "GET"     ? client.Get(path, headers)
            : method == "POST"  ? client.Post(path, headers, text, "application/json")
            : method == "PATCH" ? client.Patch(path, headers, text, "application/json")
                                : client.Delete(path, headers, text, "application/json");
        EXPECT_TRUE(result) << method << " " << path;
        if (!result) {
            return {};
        }
        return {result->status, Json::parse(result->body)};
    }

    // The body of a sign-in or link with this auth info.
    static Json authBody(const std::string &type, const Json &authInfo) {
        return {{"auth_type", type},
                {"auth_info", authInfo},
                {"device_info", {{"brand", "apple"}, {"model", "iPhone"}, {"os", "iOS 26.0"}}}};
    }
    Json authInfo(const std::string &type, const std::string &subject) {
        return Json::parse(server.authInfoJSON(type, subject));
    }

    std::string signIn(const std::string &subject, const std::string &type = "apple") {
        const Reply reply = call("POST", "/v1/login", authBody(type, authInfo(type, subject)));
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
        return reply.body.value("session_id", "");
    }

    Json share(const std::string &session, const std::string &name,
               const std::string &shareType = "publication", const std::string &language = "en") {
        const Reply reply = call("POST", "/v1/decisions",
                                 {{"zerezozu",
                                   {{"id", "LOCAL"},
                                    {"name", name},
                                    {"options", {{{"id", "1"}, {"name", "A"}}}},
                                    {"language", language},
                                    {"created_at", 0}}},
                                  {"share_type", shareType}},
                                 session);
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
        return reply.body;
    }

    LocalBackend server;
    httplib::Client client;
};

} // namespace

TEST_F(BackendServerTest, ADecisionMovesThroughItsStatesAndOnlyPublishedOnesArePublic) {
    const std::string user = signIn("alice");
    const std::string moderator = signIn("mod");

    EXPECT_EQ(share(user, "By link", "link")["state"], "shared");
    const Json submitted = share(user, "Submitted");
    const std::string id = submitted["id"];
    EXPECT_EQ(submitted["state"], "pending");
    EXPECT_EQ(submitted["share_link"], server.baseURL() + "/decisions/" + id);
    EXPECT_EQ(submitted["detail"]["created_at"], "2001-01-01T00:00:00.000Z")
        << "the decision's dates come back as ISO 8601";

    const auto publicIDs = [this] {
        std::vector<std::string> ids;
        const Reply page = call("GET", "/v1/decisions?featured=false&page_size=100");
        for (const Json &item : page.body["data"]) {
            ids.push_back(item["id"]);
        }
        return ids;
    };
    const std::vector<std::string> beforeApproval = publicIDs();
    EXPECT_TRUE(std::find(beforeApproval.begin(), beforeApproval.end(), id) ==
                beforeApproval.end());

    const std::string admin = "/v1/admin/decisions/" + id;
    EXPECT_EQ(call("PATCH", admin + "/approve", nullptr, moderator).body["state"], "published");
    EXPECT_EQ(publicIDs(), std::vector<std::string>{id});

    const Reply rejected =
        call("PATCH", admin + "/reject",
             {{"reason_code", "low_quality"}, {"reason_detail", "  blurry  "}}, moderator);
    EXPECT_EQ(rejected.body["state"], "rejected");
    EXPECT_EQ(rejected.body["rejection_reason_detail"], "blurry");
    EXPECT_TRUE(publicIDs().empty());
    EXPECT_EQ(call("GET", "/v1/decisions/" + id).status, 200) << "still reachable by its link";

    EXPECT_EQ(call("PATCH", admin + "/approve", nullptr, moderator).body["state"], "published");
    const Reply blocked =
        call("PATCH", admin + "/block", {{"reason_code", "spam_or_abuse"}}, moderator);
    EXPECT_TRUE(blocked.body.contains("blocked_at"));
    EXPECT_EQ(call("GET", "/v1/decisions/" + id).body["code"], "NOT_FOUND");
    EXPECT_TRUE(publicIDs().empty());
    EXPECT_FALSE(call("PATCH", admin + "/unblock", nullptr, moderator).body.contains("blocked_at"));
    EXPECT_EQ(publicIDs(), std::vector<std::string>{id});

    EXPECT_EQ(
        call("PATCH", admin + "/feature", {{"is_featured", true}}, moderator).body["is_featured"],
        true);
    EXPECT_TRUE(publicIDs().empty()) << "featured decisions leave the unfeatured list";

    const Reply updated =
        call("PATCH", admin, {{"name", "  Renamed "}, {"icon", ""}, {"description", nullptr}},
             moderator);
    EXPECT_EQ(updated.body["name"], "Renamed");
    EXPECT_EQ(updated.body["detail"]["name"], "Renamed");
    EXPECT_FALSE(updated.body.contains("icon"));
    EXPECT_EQ(updated.body["version"], 2);
}

TEST_F(BackendServerTest, ModerationNeedsASessionAndTheModeratorRole) {
    const std::string id = share(signIn("alice"), "Mine")["id"];
    const std::string path = "/v1/admin/decisions/" + id + "/approve";
    EXPECT_EQ(call("PATCH", path).body["code"], "UNAUTHORIZED");
    EXPECT_EQ(call("PATCH", path, nullptr, "not-a-session").body["code"], "UNAUTHORIZED");
    const Reply refused = call("PATCH", path, nullptr, signIn("alice"));
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(refused.body["code"], "FORBIDDEN");
    EXPECT_EQ(call("GET", "/v1/admin/decisions/" + id, nullptr, signIn("bob")).body["code"],
              "FORBIDDEN");
}

TEST_F(BackendServerTest, ContentIsCheckedAgainstTheLimitsAndTheWordList) {
    const std::string user = signIn("alice");
    const auto create = [&](const std::string &name, const std::string &icon) {
        return call("POST", "/v1/decisions",
                    {{"zerezozu",
                      {{"id", "X"}, {"name", name}, {"icon", icon}, {"options", Json::array()}}},
                     {"share_type", "link"}},
                    user);
    };
    EXPECT_EQ(create(std::string(256, 'a'), "🍕").status, 200);
    EXPECT_EQ(create(std::string(257, 'a'), "🍕").body["code"], "BAD_REQUEST");
    EXPECT_EQ(create(" \t\n", "🍕").body["code"], "BAD_REQUEST");
    EXPECT_EQ(create("Fine", std::string(17, 'x')).body["code"], "BAD_REQUEST");
    const Reply violation = create("Buy SPAMWORD now", "🍕");
    EXPECT_EQ(violation.status, 422);
    EXPECT_EQ(violation.body["code"], "CONTENT_VIOLATION");
    EXPECT_EQ(call("POST", "/v1/decisions", {{"share_type", "link"}}, user).body["code"],
              "BAD_REQUEST");
    EXPECT_EQ(call("POST", "/v1/decisions", nullptr, user).body["code"], "BAD_REQUEST")
        << "no body";
    EXPECT_EQ(call("POST", "/v1/decisions", {{"share_type", "link"}}).body["code"], "UNAUTHORIZED");
}

TEST_F(BackendServerTest, TheGalleryPagesWithOpaqueCursorsByLanguage) {
    std::vector<std::string> seen;
    std::string path = "/v1/decisions?featured=true&sort_by=latest&page_size=3";
    for (int page = 0; page < 5; ++page) {
        const Reply reply = call("GET", path);
        ASSERT_EQ(reply.status, 200) << reply.body.dump();
        for (const Json &item : reply.body["data"]) {
            seen.push_back(item["id"]);
        }
        if (!reply.body["pagination"]["has_more"]) {
            EXPECT_FALSE(reply.body["pagination"].contains("next_cursor"));
            break;
        }
        path = "/v1/decisions?featured=true&sort_by=latest&page_size=3&cursor=" +
               reply.body["pagination"]["next_cursor"].get<std::string>();
    }
    EXPECT_EQ(seen.size(), 4U) << "the four English seed decisions, each once";
    EXPECT_EQ(call("GET", "/v1/decisions?featured=true&page_size=20&language=zh-Hans")
                  .body["data"]
                  .size(),
              4U);
    for (const char *bad :
         {"cursor=not-ours", "page_size=0", "page_size=101", "sort_by=oldest", "featured=yes"}) {
        EXPECT_EQ(call("GET", std::string("/v1/decisions?") + bad).body["code"], "BAD_REQUEST")
            << bad;
    }
}

TEST_F(BackendServerTest, SignInMethodsAreLinkedOnceAndTheLastOneStays) {
    const std::string alice = signIn("alice");
    signIn("bob", "google");
    const auto link = [&](const std::string &subject) {
        return call("POST", "/v1/authentications", authBody("google", authInfo("google", subject)),
                    alice);
    };
    EXPECT_EQ(link("bob").body["code"], "AUTH_ALREADY_BOUND");
    EXPECT_EQ(link("alice-google").body["type"], "google");
    EXPECT_EQ(call("DELETE", "/v1/authentications/google", nullptr, alice).status, 200);
    EXPECT_EQ(call("DELETE", "/v1/authentications/apple", nullptr, alice).body["code"],
              "AUTH_CANNOT_UNBOUND_LAST");
    EXPECT_EQ(call("POST", "/v1/logout", nullptr, alice).status, 200);
    EXPECT_EQ(call("POST", "/v1/logout", nullptr, alice).body["code"], "UNAUTHORIZED");
}

TEST_F(BackendServerTest, SessionsAreKeptOnlyAsDigests) {
    const std::string session = signIn("alice");
    ASSERT_FALSE(session.empty());
    for (const auto &entry : std::filesystem::directory_iterator(server.dataFolder())) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), {});
        EXPECT_EQ(bytes.find(session), std::string::npos) << entry.path();
    }
}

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

// A preview keeps the decision it was shown, the one inside the public decision: saving it by
// that decision's id counts for the public one, as for new shares so for the seeds.
TEST_F(BackendServerTest, TheDecisionInsideAPublicDecisionHasItsId) {
    const std::string alice = signIn("alice");
    const Json shared = share(alice, "Shared", "link");
    EXPECT_EQ(shared["detail"]["id"], shared["id"]);
    const Json seed = call("GET", "/v1/decisions?featured=true&page_size=1").body["data"][0];
    for (const std::string &id : {shared["id"].get<std::string>(), seed["id"].get<std::string>()}) {
        const std::string shown = call("GET", "/v1/decisions/" + id).body["detail"]["id"];
        EXPECT_EQ(call("POST", "/v1/decisions/" + shown + "/save", Json::object(), alice).status,
                  200);
        const Reply saved = call("GET", "/v1/decisions/" + id, nullptr, alice);
        EXPECT_EQ(saved.body["save_count"], 1) << id;
        EXPECT_EQ(saved.body["is_saved"], true) << id;
    }
}
