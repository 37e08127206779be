#include "HttpConnections.h"

#include "Networking.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <sys/resource.h>
#include <thread>

namespace Backend {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;

// The threads that serve the connections: they only move bytes and parse, so a few are plenty.
constexpr int connectionThreads = 2;
// How long a closing connection still reads (and drops) what its client sends, so that a client
// still sending a refused body gets to read the refusal instead of a reset.
constexpr std::chrono::milliseconds lingerTime{1000};
// How long the server waits before it takes connections again when it could not take one
// (out of descriptors, most likely), instead of trying again at once, over and over.
constexpr std::chrono::milliseconds acceptPause{50};
// Bytes read at a time while the headers come in.
constexpr std::size_t headerReadSize = 4096;

constexpr std::string_view continueLine = "HTTP/1.1 100 Continue\r\n\r\n";

std::string textOf(beast::string_view text) {
    return std::string(text.data(), text.size());
}

// Whether `error` says the client sent something that is not HTTP this server reads, rather
// than that the connection ended or timed out.
bool isMalformed(const error_code &error) {
    return error.category() == http::make_error_code(http::error::bad_target).category() &&
           error != http::error::end_of_stream && error != http::error::partial_message;
}

// The number of descriptors this process may have open.
std::size_t descriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return 1U << 20U;
    }
    return static_cast<std::size_t>(limit.rlim_cur);
}

} // namespace

struct HttpConnectionsState {
    HttpConnectionsState(HttpService &service_, ConnectionLimits limits_)
        : service(service_)
        , limits(limits_) {
        // Room for the database, the log and the listening socket beside the connections.
        constexpr std::size_t reserved = 64;
        const std::size_t descriptors = descriptorLimit();
        limits.connections =
            std::min(limits.connections,
                     descriptors > 2 * reserved ? descriptors - reserved : descriptors / 2);
    }

    void accept();

    HttpService &service;
    ConnectionLimits limits;
    std::atomic<std::size_t> connections = 0;
    asio::io_context io{connectionThreads};
    tcp::acceptor acceptor{io};
    asio::steady_timer pause{io};
};

namespace {

// One client's connection: reads a request's headers, then its body, hands the request over and
// sends its answer, then reads the next. Every step is an asynchronous operation on the
// connection's own strand, under the deadline of the step it belongs to.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, HttpConnectionsState &server)
        : m_server(server)
        , m_limits(server.limits)
        , m_stream(std::move(socket))
        // Headers, and whatever a pipelining client sent after them; a body moves on into the
        // request as it arrives.
        , m_buffer(2 * server.limits.headerBytes) {
        ++m_server.connections;
    }
    ~Connection() { --m_server.connections; }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void start() {
        asio::dispatch(m_stream.get_executor(),
                       [self = shared_from_this()] { self->awaitRequest(); });
    }

private:
    void awaitRequest() {
        m_parser.emplace();
        m_parser->header_limit(static_cast<std::uint32_t>(m_limits.headerBytes));
        m_parser->body_limit(m_limits.bodyBytes);
        m_scanned = 0;
        m_request.reset();
        m_head = false;
        // A connection that took a large body keeps only what an idle one needs.
        if (m_buffer.capacity() > 4 * headerReadSize) {
            m_buffer.shrink_to_fit();
        }
        m_stream.expires_after(m_limits.headerTime);
        scanHeader();
    }

    // The parser takes the headers only once they are all in; until then they are counted here,
    // so that neither their bytes nor their number is taken in beyond the limits.
    void scanHeader() {
        const std::string_view text = buffered();
        const std::size_t end = text.find("\r\n\r\n", m_scanned < 3 ? 0 : m_scanned - 3);
        if (end != std::string_view::npos) {
            takeHeader(end + 4);
            return;
        }
        m_scanned = text.size();
        if (text.size() >= m_limits.headerBytes) {
            refuse(431);
            return;
        }
        m_stream.async_read_some(
            m_buffer.prepare(std::min(headerReadSize, m_limits.headerBytes - text.size())),
            [self = shared_from_this()](error_code error, std::size_t count) {
                // A client gone or out of time is let go without an answer.
                if (!error) {
                    self->m_buffer.commit(count);
                    self->scanHeader();
                }
            });
    }

    void takeHeader(std::size_t headerBytes) {
        const std::string_view text = buffered().substr(0, headerBytes);
        // The request line, the headers and the empty line that ends them.
        const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        if (headerBytes > m_limits.headerBytes || lines > m_limits.headerFields + 2) {
            refuse(431);
            return;
        }
        error_code error;
        m_buffer.consume(m_parser->put(asio::buffer(text.data(), text.size()), error));
        if (error == http::error::body_limit) {
            refuse(413);
            return;
        }
        if (error || !m_parser->is_header_done()) {
            refuse(error == http::error::header_limit ? 431 : 400);
            return;
        }
        const auto &header = m_parser->get();
        // A coding other than chunked leaves the body's end unknown: the parser would take
        // the body for none, and what it holds for the next request.
        if (header.count(http::field::transfer_encoding) > 0 && !m_parser->chunked()) {
            refuse(400);
            return;
        }
        m_request = std::make_shared<Request>(
            textOf(header.method_string()),
            std::string_view(header.target().data(), header.target().size()));
        for (const auto &field : header) {
            m_request->addHeader(textOf(field.name_string()), textOf(field.value()));
        }
        m_head = header.method() == http::verb::head;
        Admission admission = m_server.service.admit(*m_request);
        if (admission.refusal) {
            admission.refusal->close = true;
            send(std::move(*admission.refusal));
            return;
        }
        const std::size_t bodyBytes = std::min(admission.bodyBytes, m_limits.bodyBytes);
        if (m_parser->content_length().value_or(0) > bodyBytes) {
            refuse(413);
            return;
        }
        // Chunks count down from here.
        m_parser->body_limit(bodyBytes);
        if (m_parser->is_done()) {
            dispatch();
            return;
        }
        if (beast::iequals(header[http::field::expect], "100-continue")) {
            m_stream.expires_after(m_limits.writeTime);
            asio::async_write(m_stream, asio::buffer(continueLine.data(), continueLine.size()),
                              [self = shared_from_this()](error_code written, std::size_t) {
                                  if (!written) {
                                      self->readBody();
                                  }
                              });
            return;
        }
        readBody();
    }

    // The body, whole, within its own deadline; the parser refuses one beyond the limit (a
    // length that says so, or chunks that add up to more) before it takes the rest.
    void readBody() {
        m_stream.expires_after(m_limits.bodyTime);
        http::async_read(m_stream, m_buffer, *m_parser,
                         [self = shared_from_this()](error_code error, std::size_t) {
                             if (error == http::error::body_limit) {
                                 self->refuse(413);
                             } else if (isMalformed(error) ||
                                        error == http::error::buffer_overflow) {
                                 self->refuse(400);
                             } else if (!error) {
                                 self->m_request->body = std::move(self->m_parser->get().body());
                                 self->dispatch();
                             }
                         });
    }

    // Hands the whole request over; the connection waits, without a deadline and without a
    // thread, until its answer comes back.
    void dispatch() {
        m_stream.expires_never();
        ++m_served;
        auto self = shared_from_this();
        m_server.service.serve(m_request,
                               [self](Response answer) { self->send(std::move(answer)); });
    }

    void refuse(int status) {
        Response answer = m_server.service.refusal(status);
        answer.close = true;
        send(std::move(answer));
    }

    void send(Response answer) {
        const bool whole = m_parser && m_parser->is_done();
        const bool keepAlive = !answer.close && whole && m_parser->keep_alive() &&
                               m_served < m_limits.requestsPerConnection;
        m_response = {};
        m_response.version(m_parser && m_parser->is_header_done() ? m_parser->get().version() : 11);
        m_response.result(static_cast<unsigned>(answer.status));
        m_response.set(http::field::content_type, "application/json");
        for (const auto &[name, value] : answer.headers) {
            m_response.set(name, value);
        }
        m_response.body() = std::move(answer.body);
        m_response.keep_alive(keepAlive);
        m_response.prepare_payload();
        if (m_head) {
            // The length of what a GET would have answered, without its bytes.
            m_response.body().clear();
        }
        m_stream.expires_after(m_limits.writeTime);
        http::async_write(m_stream, m_response,
                          [self = shared_from_this(), keepAlive](error_code error, std::size_t) {
                              if (error) {
                                  return;
                              }
                              // A kept-alive connection holds no answer it has sent.
                              self->m_response = {};
                              if (keepAlive) {
                                  self->awaitRequest();
                              } else {
                                  self->finish();
                              }
                          });
    }

    // Says the answer is all, then drops what the client still sends for a moment: closing with
    // unread bytes would reset the connection, and the client might lose the answer.
    void finish() {
        error_code ignored;
        m_stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        m_buffer.consume(m_buffer.size());
        m_stream.expires_after(lingerTime);
        drain();
    }

    void drain() {
        m_stream.async_read_some(m_buffer.prepare(headerReadSize),
                                 [self = shared_from_this()](error_code error, std::size_t) {
                                     if (!error) {
                                         self->drain();
                                     }
                                 });
    }

    std::string_view buffered() const {
        const auto data = m_buffer.data();
        return {static_cast<const char *>(data.data()), data.size()};
    }

    HttpConnectionsState &m_server;
    const ConnectionLimits &m_limits;
    beast::tcp_stream m_stream;
    beast::flat_buffer m_buffer;
    std::optional<http::request_parser<http::string_body>> m_parser;
    // How much of the buffer was looked at for the end of the headers.
    std::size_t m_scanned = 0;
    std::size_t m_served = 0;
    std::shared_ptr<Request> m_request;
    bool m_head = false;
    http::response<http::string_body> m_response;
};

} // namespace

void HttpConnectionsState::accept() {
    acceptor.async_accept(asio::make_strand(io), [this](error_code error, tcp::socket socket) {
        if (!acceptor.is_open()) {
            return;
        }
        if (error) {
            pause.expires_after(acceptPause);
            pause.async_wait([this](error_code waited) {
                if (!waited) {
                    accept();
                }
            });
            return;
        }
        if (connections < limits.connections) {
            error_code ignored;
            // An answer leaves at once instead of waiting for the client's acknowledgement of
            // the last.
            socket.set_option(tcp::no_delay(true), ignored);
            std::make_shared<Connection>(std::move(socket), *this)->start();
        }
        accept();
    });
}

HttpConnections::HttpConnections(HttpService &service, ConnectionLimits limits)
    : m_state(std::make_unique<HttpConnectionsState>(service, limits)) {}

HttpConnections::~HttpConnections() = default;

int HttpConnections::bind(int port) {
    tcp::acceptor &acceptor = m_state->acceptor;
    const tcp::endpoint endpoint(asio::ip::address_v4::loopback(),
                                 static_cast<unsigned short>(port));
    error_code error;
    acceptor.open(endpoint.protocol(), error);
    if (!error) {
        acceptor.set_option(tcp::acceptor::reuse_address(true), error);
    }
    if (!error) {
        acceptor.bind(endpoint, error);
    }
    if (!error) {
        // A burst of connections waits in the queue for the moment it takes to take them.
        acceptor.listen(asio::socket_base::max_listen_connections, error);
    }
    if (error) {
        throw std::runtime_error("Cannot listen on 127.0.0.1:" + std::to_string(port) + ": " +
                                 error.message());
    }
    return acceptor.local_endpoint().port();
}

bool HttpConnections::run() {
    asio::io_context &io = m_state->io;
    m_state->accept();
    std::atomic<bool> served = true;
    const auto serve = [&io, &served] {
        for (;;) {
            try {
                io.run();
                return;
            } catch (const std::exception &error) {
                // A fault in one connection's step; the others go on.
                std::fprintf(stderr, "wheelwise-backend: a connection failed: %s\n", error.what());
            } catch (...) {
                served = false;
                return;
            }
        }
    };
    std::vector<std::thread> threads;
    for (int index = 1; index < connectionThreads; ++index) {
        threads.emplace_back(serve);
    }
    serve();
    for (std::thread &thread : threads) {
        thread.join();
    }
    return served.load();
}

void HttpConnections::stop() {
    m_state->io.stop();
}

} // namespace Backend
