#pragma once

#include "HttpRequest.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Backend {

// An answer to send: a JSON body with its status and any headers of its own.
struct Response {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // The connection closes once it is sent.
    bool close = false;
};

// Sends the answer to one request; called once, from any thread.
using Responder = std::function<void(Response)>;

// What a request whose headers are in may go on to send: a refusal (answered at once, its body
// never read, and the connection closes after it), or a body of up to `bodyBytes`.
struct Admission {
    std::optional<Response> refusal;
    std::size_t bodyBytes = 0;
};

// What the connections ask of the service behind them.
class HttpService {
public:
    virtual ~HttpService() = default;
    // Looks at a request whose headers are in, before its body is read.
    virtual Admission admit(const Request &request) = 0;
    // Answers a whole request through `respond`. Called on a thread that serves connections, so
    // it must not wait: what waits (the database) runs elsewhere.
    virtual void serve(std::shared_ptr<Request> request, Responder respond) = 0;
    // The answer to a request the connections refuse themselves: 400 (not HTTP they can read),
    // 413 (a body beyond its limit) or 431 (headers beyond theirs).
    virtual Response refusal(int status) = 0;
};

// How much a client may send, and how long it may take.
struct ConnectionLimits {
    // A body, however it is sent (a length or chunks), at most: what the service admits of a
    // request is within it. Refused with 413 as soon as it is more.
    std::size_t bodyBytes = 1024 * 1024;
    // The request line and all the headers, and the number of headers; 431 beyond either.
    std::size_t headerBytes = 32 * 1024;
    std::size_t headerFields = 100;
    // A request's headers must all be in within `headerTime` of the connection's start (or of
    // the previous answer, on a kept-alive connection), and its body within `bodyTime` after
    // them, however the bytes trickle in; an answer must be taken within `writeTime`.
    std::chrono::milliseconds headerTime{5000};
    std::chrono::milliseconds bodyTime{5000};
    std::chrono::milliseconds writeTime{5000};
    // Requests served on one connection before it closes.
    std::size_t requestsPerConnection = 1000;
    // Connections open at once; one more is closed as soon as it is taken. At most the number
    // of descriptors the process may open, less a few for its files.
    std::size_t connections = 10000;
};

struct HttpConnectionsState;

// The server's HTTP connections on 127.0.0.1, served by a few threads that never wait for a
// client: each connection is a chain of reads and writes, so a client that sends slowly, or says
// nothing, holds only its own few kilobytes and its deadline. Requests on one connection are
// answered one after another, in the order they came (pipelined ones included).
class HttpConnections {
public:
    explicit HttpConnections(HttpService &service, ConnectionLimits limits = {});
    ~HttpConnections();
    HttpConnections(const HttpConnections &) = delete;
    HttpConnections &operator=(const HttpConnections &) = delete;

    // Listens on 127.0.0.1:`port` (0: a free port) and gives the port; throws when it cannot.
    int bind(int port);
    // Serves until stop(); false when serving failed.
    bool run();
    // Ends run(); a stop before run() makes run() return at once.
    void stop();

private:
    std::unique_ptr<HttpConnectionsState> m_state;
};

} // namespace Backend
