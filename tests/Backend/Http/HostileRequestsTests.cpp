// What a hostile caller on this machine sends to take the server down or to slip a request past
// it: bodies and headers without end, clients that take their time, requests hidden in bodies.
#include "tests/Backend/BackendCalls.h"
#include "tests/Backend/RawHttp.h"

#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// The statuses of the answers that come on `raw`, up to `count` of them.
std::vector<int> statusesOf(RawHttp &raw, std::size_t count) {
    std::vector<int> statuses;
    while (statuses.size() < count) {
        const std::optional<RawAnswer> answer = raw.answer();
        if (!answer) {
            break;
        }
        statuses.push_back(answer->status);
    }
    return statuses;
}

std::string codeOf(const std::optional<RawAnswer> &answer) {
    return answer ? Json::parse(answer->body, nullptr, false).value("code", "") : "";
}

} // namespace

TEST(BackendSafety, ABodyIsRefusedAsSoonAsItPassesTheLimitChunkedOrNot) {
    LocalBackend server;
    const int port = server.port();
    const std::string create = RawHttp::requestLine("POST", "/v1/decisions", port) +
                               "authorization: " + sessionOf(server, "alice") +
                               "\r\nContent-Type: application/json\r\n";
    const std::string start =
        R"({"share_type":"link","zerezozu":{"id":"X","name":"Big","options":[],"extra":")";
    {
        // 2 MiB of a decision that never ends: the answer comes while the body is still open.
        RawHttp raw(port);
        ASSERT_TRUE(
            raw.send(create + "Transfer-Encoding: chunked\r\n\r\n" + RawHttp::chunk(start)));
        const std::string piece(64 * 1024, 'x');
        for (int index = 0; index < 32 && raw.send(RawHttp::chunk(piece)); ++index) {
        }
        const std::optional<RawAnswer> answer = raw.answer();
        ASSERT_TRUE(answer) << "no answer to a chunked body past the limit";
        EXPECT_EQ(answer->status, 413);
        EXPECT_EQ(codeOf(answer), "PAYLOAD_TOO_LARGE");
    }
    {
        // A length past the limit is refused before any of the body comes.
        RawHttp raw(port);
        ASSERT_TRUE(raw.send(create + "Content-Length: 2097152\r\n\r\n"));
        const std::optional<RawAnswer> answer = raw.answer();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 413);
        EXPECT_EQ(codeOf(answer), "PAYLOAD_TOO_LARGE");
    }
    {
        // A sign-in's body is far smaller than a decision's: 100 KiB is past its limit.
        RawHttp raw(port);
        ASSERT_TRUE(raw.send(RawHttp::requestLine("POST", "/v1/login", port) +
                             "Transfer-Encoding: chunked\r\n\r\n" +
                             RawHttp::chunk(std::string(100 * 1024, ' '))));
        EXPECT_EQ(codeOf(raw.answer()), "PAYLOAD_TOO_LARGE");
    }
    {
        // Within the limit, chunks are a body like any other.
        RawHttp raw(port);
        ASSERT_TRUE(raw.send(create + "Transfer-Encoding: chunked\r\n\r\n" +
                             RawHttp::chunk(R"({"share_type":"link","zerezozu":)") +
                             RawHttp::chunk(R"({"id":"X","name":"Chunked","options":[]}})") +
                             "0\r\n\r\n"));
        const std::optional<RawAnswer> answer = raw.answer();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200) << answer->body;
        EXPECT_EQ(Json::parse(answer->body).value("name", ""), "Chunked");
    }
}

TEST(BackendSafety, HeadersPastTheirNumberOrSizeAreRefusedWith431) {
    LocalBackend server;
    const int port = server.port();
    struct Case {
        std::size_t fields;
        std::size_t valueSize;
        int status;
        const char *why;
    };
    const std::vector<Case> cases{
        {100, 10, 200, "a hundred headers"},        {101, 10, 431, "one more"},
        {2, 30000, 200, "30 000 bytes of headers"}, {2, 40000, 431, "40 000 bytes"},
        {20000, 50, 431, "a megabyte of headers"},
    };
    for (const Case &each : cases) {
        // Host is the first field.
        std::string request = RawHttp::requestLine("GET", "/v1/decisions", port);
        for (std::size_t field = 1; field < each.fields; ++field) {
            request +=
                "X-" + std::to_string(field) + ": " + std::string(each.valueSize, 'v') + "\r\n";
        }
        RawHttp raw(port);
        raw.send(request + "\r\n");
        const std::optional<RawAnswer> answer = raw.answer();
        ASSERT_TRUE(answer) << each.why;
        EXPECT_EQ(answer->status, each.status) << each.why;
        if (each.status == 431) {
            EXPECT_EQ(codeOf(answer), "HEADERS_TOO_LARGE") << each.why;
        }
    }
}

TEST(BackendSafety, AThousandSlowClientsLeaveEveryoneElseServed) {
    RawHttp::allowManyDescriptors();
    LocalBackend server;
    const SlowClients slow(server.port(), 1000);
    // Let the server take them all, and each send a byte or two more.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    ASSERT_GE(slow.held(), 1000U);

    httplib::Client client("127.0.0.1", server.port());
    // Far longer than an answer takes; a server whose threads all wait on the slow clients
    // answers after their deadlines at the earliest.
    client.set_connection_timeout(std::chrono::seconds(2));
    client.set_read_timeout(std::chrono::seconds(2));
    for (int each = 0; each < 5; ++each) {
        EXPECT_EQ(answerOf(client.Get("/v1/decisions")).status, 200) << "gallery " << each;
        const Json body = {{"auth_type", "wechat"},
                           {"auth_info", Json::parse(server.authInfoJSON("wechat", "alice"))},
                           {"device_info", testDevice()}};
        EXPECT_EQ(answerOf(client.Post("/v1/login", body.dump(), "application/json")).status, 200)
            << "sign-in " << each;
    }
}

// A byte every half second is never a pause long enough for a time-out per read; the deadline
// is the whole request's.
TEST(BackendSafety, AClientIsLetGoWhenItsHeadersOrItsBodyOutlastTheirDeadline) {
    LocalBackend server;
    const int port = server.port();
    RawHttp slowHeaders(port);
    RawHttp slowBody(port);
    ASSERT_TRUE(slowHeaders.send(RawHttp::requestLine("GET", "/v1/decisions", port) + "X-Slow: "));
    ASSERT_TRUE(slowBody.send(RawHttp::requestLine("POST", "/v1/login", port) +
                              "Content-Length: 100\r\n\r\n"));
    bool headersLetGo = false;
    bool bodyLetGo = false;
    // The deadline is a few seconds; a server that lets neither go keeps them for ever.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(9);
    while (!(headersLetGo && bodyLetGo) && std::chrono::steady_clock::now() < giveUp) {
        for (auto [client, letGo] :
             {std::pair{&slowHeaders, &headersLetGo}, std::pair{&slowBody, &bodyLetGo}}) {
            *letGo = *letGo || !client->send("a") ||
                     client->closedWithin(std::chrono::milliseconds(250));
        }
    }
    EXPECT_TRUE(headersLetGo);
    EXPECT_TRUE(bodyLetGo);
}

TEST(BackendSafety, PipelinedRequestsAreEachAnsweredInOrderAndABodyIsNeverARequest) {
    LocalBackend server;
    const int port = server.port();
    const auto request = [port](const std::string &method, const std::string &target) {
        return RawHttp::requestLine(method, target, port);
    };
    RawHttp raw(port);
    // Four requests in one segment, one with a body.
    ASSERT_TRUE(raw.send(request("GET", "/v1/decisions") + "\r\n" +
                         request("POST", "/v1/decisions/none/save") +
                         "Content-Length: 2\r\n\r\n{}" + request("GET", "/v1/decisions/none") +
                         "\r\n" + request("DELETE", "/v1/users/me") + "\r\n"));
    EXPECT_EQ(statusesOf(raw, 4), (std::vector<int>{200, 401, 404, 401}));

    // A GET's body is read by its length, however long, and whatever it holds: here a request
    // past its first 4 096 bytes that would be refused (400) if it were served.
    std::string body =
        std::string(4096, ' ') + request("GET", "/v1/decisions?page_size=0") + "\r\n";
    body.resize(5000, ' ');
    ASSERT_TRUE(raw.send(request("GET", "/v1/decisions") + "Content-Length: 5000\r\n\r\n" + body +
                         request("GET", "/v1/decisions/none") + "\r\n"));
    EXPECT_EQ(statusesOf(raw, 2), (std::vector<int>{200, 404}));
    EXPECT_FALSE(raw.answer(std::chrono::milliseconds(500))) << "an answer to the hidden request";
}

TEST(BackendSafety, ABodyOfUnclearLengthIsRefusedAndItsConnectionClosed) {
    LocalBackend server;
    const int port = server.port();
    for (const char *framing : {"Content-Length: 2\r\nTransfer-Encoding: chunked",
                                "Content-Length: 2\r\nContent-Length: 3", "Content-Length: -1",
                                "Content-Length: 2x", "Transfer-Encoding: gzip"}) {
        RawHttp raw(port);
        ASSERT_TRUE(
            raw.send(RawHttp::requestLine("POST", "/v1/login", port) + framing + "\r\n\r\n{}"));
        const std::optional<RawAnswer> answer = raw.answer();
        ASSERT_TRUE(answer) << framing;
        EXPECT_EQ(answer->status, 400) << framing;
        EXPECT_TRUE(raw.closedWithin(std::chrono::seconds(3))) << framing;
    }
}
