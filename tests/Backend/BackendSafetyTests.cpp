// The server as a hostile caller on this machine meets it: bodies that would crash a parser,
// grants without the identity secret, moderators named without their provider, sessions past
// their lifetime, requests addressed to another host, clients that connect and say nothing, and
// dates no calendar holds.
#include "LocalBackend.h"

#include <arpa/inet.h>
#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>
#include <limits>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <vector>

using Json = nlohmann::ordered_json;

namespace {

struct Answer {
    int status = 0;
    Json body;
    httplib::Headers headers;
};

Answer answerOf(const httplib::Result &result) {
    if (!result) {
        return {};
    }
    Answer reply{result->status, Json(), result->headers};
    reply.body = Json::parse(result->body, nullptr, false);
    return reply;
}

Json testDevice() {
    return {{"brand", "apple"}, {"model", "iPhone"}, {"os", "iOS 26.0"}};
}

// The session of a fresh sign-in of `subject`.
std::string sessionOf(const LocalBackend &server, const std::string &subject,
                      const std::string &type = "apple") {
    httplib::Client client("127.0.0.1", server.port());
    const Json body = {{"auth_type", type},
                       {"auth_info", Json::parse(server.authInfoJSON(type, subject))},
                       {"device_info", testDevice()}};
    const Answer reply = answerOf(client.Post("/v1/login", body.dump(), "application/json"));
    EXPECT_EQ(reply.status, 200) << reply.body.dump();
    return reply.body.value("session_id", "");
}

Json decisionNamed(const std::string &name) {
    return {{"id", "LOCAL"}, {"name", name}, {"options", {{{"id", "1"}, {"name", "A"}}}}};
}

// A connected socket to the server that has sent only `prefix`.
class RawConnection {
public:
    RawConnection(int port, const std::string &prefix) {
        m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected =
            ::connect(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
            (prefix.empty() || ::send(m_socket, prefix.data(), prefix.size(), MSG_NOSIGNAL) ==
                                   static_cast<ssize_t>(prefix.size()));
    }
    ~RawConnection() { ::close(m_socket); }
    RawConnection(const RawConnection &) = delete;
    RawConnection &operator=(const RawConnection &) = delete;
    bool connected() const { return m_connected; }

private:
    int m_socket = -1;
    bool m_connected = false;
};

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

TEST(BackendSafety, ItsDataFolderAndFilesBecomePrivateAndACallersFolderKeepsItsMode) {
    char parentTemplate[] = "/tmp/wheelwise-backend-folder-XXXXXX";
    ASSERT_NE(mkdtemp(parentTemplate), nullptr);
    const std::filesystem::path data = std::filesystem::path(parentTemplate) / "new" / "data";
    {
        LocalBackend server({"--data", data.string()});
        struct stat info {};
        ASSERT_EQ(::stat(data.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700U);
    }
    const std::filesystem::path file = data / "wheelwise-backend.sqlite";
    ::chmod(file.c_str(), 0644);
    ::chmod(data.c_str(), 0755);
    ::chmod(data.parent_path().c_str(), 0755);
    {
        LocalBackend server({"--data", data.string()});
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600U);
        ASSERT_EQ(::stat(data.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700U) << "the folder of its database";
        ASSERT_EQ(::stat(data.parent_path().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0755U) << "a folder of the caller's";
    }
    std::filesystem::remove_all(parentTemplate);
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
    std::vector<std::unique_ptr<RawConnection>> silent;
    const std::string partial =
        "GET /v1/decisions HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port()) + "\r\n";
    for (int index = 0; index < 50; ++index) {
        // Half connect and say nothing, half stop in the middle of their headers.
        silent.push_back(
            std::make_unique<RawConnection>(server.port(), index % 2 == 0 ? "" : partial));
        ASSERT_TRUE(silent.back()->connected());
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
