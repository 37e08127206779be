// Shared decisions, their details and the gallery's pages of them.
#include "tests/Backend/BackendCalls.h"

#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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

TEST(BackendSafety, ClientDatesOutsideTheCalendarAreRefused) {
    LocalBackend server;
    const std::string session = sessionOf(server, "alice");
    httplib::Client client("127.0.0.1", server.port());
    const auto create = [&](const Json &date) {
        Json zerezozu = decisionNamed("Dated");
        zerezozu["created_at"] = date;
        return answerOf(client.Post("/v1/decisions", {{"authorization", session}},
                                    Json{{"share_type", "link"}, {"zerezozu", zerezozu}}.dump(),
                                    "application/json"));
    };
    // Seconds since 2001: the first second of the year 1 and the last of 9999 are dates.
    EXPECT_EQ(create(-63113904000.0).body["detail"].value("created_at", ""),
              "0001-01-01T00:00:00.000Z");
    EXPECT_EQ(create(252423993599.0).body["detail"].value("created_at", ""),
              "9999-12-31T23:59:59.000Z");
    for (const Json &date : {Json(1e300), Json(-1e300), Json(252423993600.0), Json(-63113904001.0),
                             Json(std::numeric_limits<std::int64_t>::max())}) {
        const Answer reply = create(date);
        EXPECT_EQ(reply.status, 400) << date.dump();
        EXPECT_EQ(reply.body.value("code", ""), "BAD_REQUEST") << date.dump();
    }
}

// A gallery item and the detail behind it are two views of one decision: what both show, they
// show alike.
TEST_F(BackendServerTest, AGalleryItemAndItsDetailAgreeOnWhatTheyBothShow) {
    const std::string alice = signIn("alice");
    const Json item = call("GET", "/v1/decisions?featured=true&page_size=1").body["data"][0];
    const std::string id = item["id"];
    ASSERT_EQ(call("POST", "/v1/decisions/" + id + "/save", Json::object(), alice).status, 200);
    const Json saved = call("GET", "/v1/decisions?featured=true&page_size=1").body["data"][0];
    ASSERT_EQ(saved["id"], id);
    const Json detail = call("GET", "/v1/decisions/" + id, nullptr, alice).body;
    std::size_t shown = 0;
    for (const auto &[key, value] : saved.items()) {
        if (key != "option_count") {
            EXPECT_EQ(detail[key], value) << key;
            ++shown;
        }
    }
    EXPECT_EQ(shown, 12U) << saved.dump();
    EXPECT_EQ(saved["save_count"], 1);
    EXPECT_EQ(saved["option_count"], detail["detail"]["options"].size());
}

TEST_F(BackendServerTest, ACreateIsBoundedInOptionsAndEachAccountInItsRate) {
    const std::string alice = signIn("alice");
    const auto create = [&](std::size_t optionCount, const std::string &session) {
        Json options = Json::array();
        for (std::size_t index = 0; index < optionCount; ++index) {
            options.push_back({{"id", std::to_string(index)}, {"name", "A"}});
        }
        const Json body = {{"share_type", "link"},
                           {"zerezozu", {{"id", "X"}, {"name", "Many"}, {"options", options}}}};
        return answerOf(client.Post("/v1/decisions", {{"authorization", session}}, body.dump(),
                                    "application/json"));
    };
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(create(10000, alice).status, 200) << "as many options as the app reads";
    const Answer tooMany = create(10001, alice);
    EXPECT_EQ(tooMany.status, 400);
    EXPECT_EQ(tooMany.body.value("code", ""), "BAD_REQUEST");

    // Those two were creates of the 30 an account has at once; one more comes every ten
    // seconds, so a slow machine may get one or two more in.
    int made = 2;
    Answer limited;
    while (made < 40 && (limited = create(2, alice)).status == 200) {
        ++made;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    EXPECT_GE(made, 30);
    EXPECT_LE(made, 31 + static_cast<int>(elapsed.count() / 10));
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(limited.body.value("code", ""), "TOO_MANY_REQUESTS");
    const auto retryAfter = limited.headers.find("Retry-After");
    ASSERT_NE(retryAfter, limited.headers.end());
    const int seconds = std::stoi(retryAfter->second);
    EXPECT_TRUE(seconds >= 1 && seconds <= 10) << seconds;
    EXPECT_EQ(create(2, signIn("bob")).status, 200) << "another account has creates of its own";
}

// Names and options are one line of text: a control character in one is refused, and
// everything else is kept as it was sent. A description may hold line breaks and tabs.
TEST_F(BackendServerTest, ControlCharactersAreRefusedInNamesAndOptionsAndOtherTextIsKept) {
    const std::string alice = signIn("alice");
    const auto create = [&](const std::string &name, const std::string &option) {
        return call(
            "POST", "/v1/decisions",
            {{"zerezozu",
              {{"id", "X"}, {"name", name}, {"options", {{{"id", "1"}, {"name", option}}}}}},
             {"share_type", "publication"}},
            alice);
    };
    for (const std::string &refused :
         {std::string("nul\0inside", 10), std::string("bell\x07"), std::string("tab\tinside"),
          std::string("line\nbreak"), std::string("unit\x1fseparator")}) {
        EXPECT_EQ(create(refused, "A").status, 400) << "name " << Json(refused).dump();
        EXPECT_EQ(create("Fine", refused).status, 400) << "option " << Json(refused).dump();
    }
    const std::string kept = "Zürich 🍕\u2028\u200b\u00a0x\x7f";
    const Reply made = create(kept, "  spaced  ");
    ASSERT_EQ(made.status, 200) << made.body.dump();
    EXPECT_EQ(made.body["name"], kept);
    EXPECT_EQ(made.body["detail"]["options"][0]["name"], "  spaced  ");

    const std::string moderator = signIn("mod");
    const std::string admin = "/v1/admin/decisions/" + made.body["id"].get<std::string>();
    const auto edit = [&](const std::string &name, const std::string &description) {
        return call("PATCH", admin,
                    {{"name", name}, {"icon", nullptr}, {"description", description}}, moderator);
    };
    const std::string lines = "Line one\r\nLine two\n\tIndented";
    const Reply edited = edit("Renamed", lines);
    EXPECT_EQ(edited.status, 200) << edited.body.dump();
    EXPECT_EQ(edited.body["description"], lines);
    EXPECT_EQ(edit("Renamed", std::string("nul\0", 4)).status, 400) << "a NUL in a description";
    EXPECT_EQ(edit("Re\x1bnamed", "Fine").status, 400) << "an escape in a name";
}
