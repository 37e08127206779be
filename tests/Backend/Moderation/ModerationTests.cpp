// The moderation interface: who may moderate, and a decision's way through its states.
#include "tests/Backend/BackendCalls.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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

TEST(BackendSafety, AModeratorIsAProviderAndASubject) {
    for (const char *bare : {"mod", ":mod", "apple:", "nowhere:mod"}) {
        EXPECT_THROW(LocalBackend({"--moderator", bare}), std::runtime_error) << bare;
    }
    LocalBackend server({"--moderator", "apple:mod"});
    httplib::Client client("127.0.0.1", server.port());
    const auto moderates = [&](const std::string &session) {
        return answerOf(client.Get("/v1/admin/decisions/unknown", {{"authorization", session}}))
            .status;
    };
    EXPECT_EQ(moderates(sessionOf(server, "mod", "apple")), 404)
        << "let in; the decision is unknown";
    EXPECT_EQ(moderates(sessionOf(server, "mod", "google")), 403) << "the same name elsewhere";
    EXPECT_EQ(moderates(sessionOf(server, "mod", "wechat")), 403);
}

// Each action refuses what does not fit it, and a refused action changes nothing.
TEST_F(BackendServerTest, EachModerationActionRefusesWhatDoesNotFitIt) {
    const std::string moderator = signIn("mod");
    const std::string admin =
        "/v1/admin/decisions/" + share(signIn("alice"), "By link", "link")["id"].get<std::string>();
    struct Refused {
        std::string action;
        Json body;
        int status;
        const char *why;
    };
    const std::vector<Refused> refusals{
        {"/approve", nullptr, 400, "a decision shared by link is not up for approval"},
        {"/reject", {{"reason_code", "low_quality"}}, 400, "nor for rejection"},
        {"/reject", {{"reason_code", "rude"}}, 400, "an unknown reason"},
        {"/block", {{"reason_code", "low_quality"}}, 400, "a reason to reject, not to block"},
        {"/block", Json::object(), 400, "no reason"},
        {"/block",
         {{"reason_code", "spam_or_abuse"}, {"reason_detail", std::string(1001, 'x')}},
         400,
         "a reason longer than 1000 characters"},
        {"/feature", {{"is_featured", "yes"}}, 400, "not true or false"},
        {"/feature", nullptr, 400, "no body"},
        {"", {{"name", "Renamed"}, {"icon", nullptr}}, 400, "an edit without its description"},
        {"/delete", nullptr, 404, "no such action"},
    };
    for (const Refused &refused : refusals) {
        const Reply reply = call("PATCH", admin + refused.action, refused.body, moderator);
        EXPECT_EQ(reply.status, refused.status) << refused.action << ": " << refused.why;
        EXPECT_EQ(reply.body["code"], refused.status == 404 ? "NOT_FOUND" : "BAD_REQUEST")
            << refused.action << ": " << refused.why;
    }
    EXPECT_EQ(call("PATCH", admin + "/delete").status, 404) << "no route, signed in or not";

    const Json unchanged = call("GET", admin, nullptr, moderator).body;
    EXPECT_EQ(unchanged["state"], "shared");
    EXPECT_EQ(unchanged["name"], "By link");
    EXPECT_EQ(unchanged["version"], 1);
    EXPECT_EQ(unchanged["is_featured"], false);
    EXPECT_FALSE(unchanged.contains("blocked_at"));
    EXPECT_FALSE(unchanged.contains("rejected_at"));
}
