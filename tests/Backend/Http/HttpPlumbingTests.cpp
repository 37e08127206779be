// What every route has in common, as a hostile caller on this machine meets it: bodies that
// would crash a parser, requests addressed to another host, clients that connect and say nothing.
#include "tests/Backend/BackendCalls.h"
#include "tests/Backend/RawHttp.h"

#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

std::string nestedArrays(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

} // namespace

TEST(BackendSafety, DeeplyNestedBodiesAreRefusedOnEveryRouteAndTheServerLivesOn) {
    LocalBackend server({"--moderator", "apple:mod"});
    const std::string session = sessionOf(server, "mod");
    httplib::Client client("127.0.0.1", server.port());
    const httplib::Headers signedIn{{"authorization", session}};
    const httplib::Headers identity{{"X-Identity-Secret", server.identitySecret()}};
    // A 40 KB body: a value 20 000 arrays deep, then another key.
    const std::string deep = R"({"a":)" + nestedArrays(20000) + R"(,"b":1})";

    struct Route {
        const char *method;
        std::string path;
        httplib::Headers headers;
    };
    const std::vector<Route> routes{
        {"POST", "/v1/login", {}},
        {"POST", "/identity/v1/grants", identity},
        {"POST", "/v1/decisions", signedIn},
        {"POST", "/v1/authentications", signedIn},
        {"PATCH", "/v1/admin/decisions/x", signedIn},
        {"PATCH", "/v1/admin/decisions/x/reject", signedIn},
    };
    for (const Route &route : routes) {
        const httplib::Result result =
            std::string(route.method) == "POST"
                ? client.Post(route.path, route.headers, deep, "application/json")
                : client.Patch(route.path, route.headers, deep, "application/json");
        const Answer reply = answerOf(result);
        EXPECT_EQ(reply.status, 400) << route.path;
        EXPECT_EQ(reply.body.value("code", ""), "BAD_REQUEST") << route.path;
    }

    // Up to the limit a decision may carry deep values of its own (the root and "zerezozu" are
    // two levels); one level more is refused.
    for (const auto &[depth, status] : {std::pair{510, 200}, std::pair{511, 400}}) {
        Json body = {{"share_type", "link"}, {"zerezozu", decisionNamed("Deep")}};
        std::string text = body.dump();
        text.insert(text.size() - 2, R"(,"extra":)" + nestedArrays(depth));
        EXPECT_EQ(answerOf(client.Post("/v1/decisions", signedIn, text, "application/json")).status,
                  status)
            << depth;
    }
    EXPECT_EQ(answerOf(client.Get("/v1/decisions")).status, 200) << "the server still serves";
}

TEST(BackendSafety, OnlyItsOwnLoopbackNameAndPortAreServedWithoutCorsHeaders) {
    LocalBackend server;
    httplib::Client client("127.0.0.1", server.port());
    const std::string port = std::to_string(server.port());
    const std::vector<std::pair<std::string, int>> hosts{{"127.0.0.1:" + port, 200},
                                                         {"localhost:" + port, 200},
                                                         {"LocalHost:" + port, 200},
                                                         {"evil.example:" + port, 421},
                                                         {"127.0.0.1.evil.example", 421},
                                                         {"localhost", 421},
                                                         {"127.0.0.1:1", 421},
                                                         {"[::1]:" + port, 421},
                                                         {"localhost:" + port + "0", 421}};
    for (const auto &[host, status] : hosts) {
        httplib::Client each("127.0.0.1", server.port());
        const Answer reply = answerOf(
            each.Get("/v1/decisions", {{"Host", host}, {"Origin", "http://evil.example:" + port}}));
        EXPECT_EQ(reply.status, status) << host;
        for (const auto &[name, value] : reply.headers) {
            EXPECT_EQ(name.rfind("Access-Control-", 0), std::string::npos) << host << ": " << name;
        }
        if (status == 421) {
            EXPECT_EQ(reply.body.value("code", ""), "MISDIRECTED_REQUEST") << host;
        }
    }
    const Answer preflight = answerOf(client.Options("/v1/decisions"));
    for (const auto &[name, value] : preflight.headers) {
        EXPECT_EQ(name.rfind("Access-Control-", 0), std::string::npos) << name;
    }
}

TEST(BackendSafety, FiftyConnectionsThatSayNothingLeaveOthersServed) {
    LocalBackend server;
    std::vector<std::unique_ptr<RawHttp>> silent;
    const std::string partial = RawHttp::requestLine("GET", "/v1/decisions", server.port());
    for (int index = 0; index < 50; ++index) {
        // Half connect and say nothing, half stop in the middle of their headers.
        silent.push_back(std::make_unique<RawHttp>(server.port()));
        ASSERT_TRUE(silent.back()->connected());
        if (index % 2 == 1) {
            ASSERT_TRUE(silent.back()->send(partial));
        }
    }
    // Let the server take them all before the one that matters.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    httplib::Client client("127.0.0.1", server.port());
    // A generous deadline: a server whose threads all wait on the silent ones answers after
    // their time-outs, many seconds later.
    client.set_connection_timeout(std::chrono::seconds(2));
    client.set_read_timeout(std::chrono::seconds(2));
    const Answer gallery = answerOf(client.Get("/v1/decisions"));
    EXPECT_EQ(gallery.status, 200);
    const Answer signedIn = answerOf(
        client.Post("/v1/login",
                    Json{{"auth_type", "wechat"},
                         {"auth_info", Json::parse(server.authInfoJSON("wechat", "alice"))},
                         {"device_info", testDevice()}}
                        .dump(),
                    "application/json"));
    EXPECT_EQ(signedIn.status, 200);
    silent.clear();
}
