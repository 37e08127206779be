#pragma once

// Calls to a LocalBackend of a test's own, as the backend's tests make them.
#include "LocalBackend.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <string>

using Json = nlohmann::ordered_json;

// One call and its answer.
struct Reply {
    int status = 0;
    Json body;
};

// A server with the moderator apple:mod, and a client of it.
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

// An answer as a hostile caller reads it: its body need not be JSON (null then).
struct Answer {
    int status = 0;
    Json body;
    httplib::Headers headers;
};

inline Answer answerOf(const httplib::Result &result) {
    if (!result) {
        return {};
    }
    Answer reply{result->status, Json(), result->headers};
    reply.body = Json::parse(result->body, nullptr, false);
    return reply;
}

inline Json testDevice() {
    return {{"brand", "apple"}, {"model", "iPhone"}, {"os", "iOS 26.0"}};
}

// The session of a fresh sign-in of `subject`.
inline std::string sessionOf(const LocalBackend &server, const std::string &subject,
                             const std::string &type = "apple") {
    httplib::Client client("127.0.0.1", server.port());
    const Json body = {{"auth_type", type},
                       {"auth_info", Json::parse(server.authInfoJSON(type, subject))},
                       {"device_info", testDevice()}};
    const Answer reply = answerOf(client.Post("/v1/login", body.dump(), "application/json"));
    EXPECT_EQ(reply.status, 200) << reply.body.dump();
    return reply.body.value("session_id", "");
}

inline Json decisionNamed(const std::string &name) {
    return {{"id", "LOCAL"}, {"name", name}, {"options", {{{"id", "1"}, {"name", "A"}}}}};
}
