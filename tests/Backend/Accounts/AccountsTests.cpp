// Accounts, their linked sign-in methods and their sessions.
#include "tests/Backend/BackendCalls.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

TEST(BackendSafety, ASessionEndsALifetimeAfterItsLastUse) {
    LocalBackend server({"--session-lifetime", "2"});
    httplib::Client client("127.0.0.1", server.port());
    const std::string session = sessionOf(server, "alice");
    // Needs a session and changes nothing: 404 signed in (no such decision), 401 without.
    const auto use = [&] {
        return answerOf(client.Post("/v1/decisions/none/save", {{"authorization", session}}, "",
                                    "application/json"))
            .status;
    };
    const auto waitFor = [](int milliseconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    };
    // Used every half second, the session outlives its two-second lifetime ...
    for (int each = 0; each < 6; ++each) {
        waitFor(500);
        EXPECT_EQ(use(), 404) << "use " << each;
    }
    // ... and left alone longer, it has ended like a signed-out one.
    waitFor(3000);
    EXPECT_EQ(use(), 401);
    const Answer ended = answerOf(client.Post(
        "/v1/decisions", {{"authorization", session}},
        Json{{"share_type", "link"}, {"zerezozu", decisionNamed("X")}}.dump(), "application/json"));
    EXPECT_EQ(ended.status, 401);
    EXPECT_EQ(ended.body.value("code", ""), "UNAUTHORIZED");
    EXPECT_EQ(
        answerOf(client.Post("/v1/logout", {{"authorization", session}}, "", "application/json"))
            .status,
        401);
    EXPECT_FALSE(sessionOf(server, "alice").empty()) << "a new sign-in starts a new session";
}

TEST_F(BackendServerTest, DeletingAnAccountTakesEveryonesSavesOfItsDecisionsWithIt) {
    const std::string alice = signIn("alice");
    const std::string bob = signIn("bob");
    const std::string hers = share(alice, "Hers", "link")["id"];
    const std::string seed =
        call("GET", "/v1/decisions?featured=true&page_size=1").body["data"][0]["id"];
    for (const auto &[session, id] :
         {std::pair{bob, hers}, std::pair{bob, seed}, std::pair{alice, seed}}) {
        ASSERT_EQ(call("POST", "/v1/decisions/" + id + "/save", nullptr, session).status, 200);
    }
    ASSERT_EQ(call("DELETE", "/v1/users/me", nullptr, alice).status, 200);

    sqlite3 *database = nullptr;
    const std::filesystem::path file = server.dataFolder() / "wheelwise-backend.sqlite";
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt *statement = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(database, "SELECT decision_id FROM saves", -1, &statement, nullptr),
        SQLITE_OK);
    std::vector<std::string> saved;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        saved.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    sqlite3_close(database);
    EXPECT_EQ(saved, std::vector<std::string>{seed}) << "only bob's save of a decision still there";
}
