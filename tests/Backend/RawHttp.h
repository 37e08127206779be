#pragma once

// HTTP on a socket of the test's own, byte for byte, as a hostile caller speaks it: whatever
// framing, pace and number of connections a library client would not allow.
#include <arpa/inet.h>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

// One answer as it came: its status, its headers (names in lower case) and its body.
struct RawAnswer {
    int status = 0;
    std::map<std::string, std::string> headers;
    std::string body;
};

class RawHttp {
public:
    explicit RawHttp(int port)
        : m_socket(connectedSocket(port))
        , m_connected(m_socket >= 0) {}
    ~RawHttp() {
        if (m_socket >= 0) {
            ::close(m_socket);
        }
    }
    RawHttp(const RawHttp &) = delete;
    RawHttp &operator=(const RawHttp &) = delete;

    bool connected() const { return m_connected; }

    // A socket connected to 127.0.0.1:`port`; -1 when it cannot connect.
    static int connectedSocket(int port) {
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (socket >= 0 &&
            ::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
            ::close(socket);
            return -1;
        }
        return socket;
    }

    // `bytes` as one chunk of a chunked body.
    static std::string chunk(std::string_view bytes) {
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", bytes.size());
        return size + std::string(bytes) + "\r\n";
    }

    // The start of a request to the server on `port`: its line and its Host header.
    static std::string requestLine(const std::string &method, const std::string &target, int port) {
        return method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
               "\r\n";
    }

    // Sends all of `bytes`; false once the server has closed or reset the connection.
    bool send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent < 0 && errno == EINTR) {
                continue;
            }
            if (sent <= 0) {
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

    // The next answer, read by its Content-Length; none when the connection ends, or `wait`
    // passes, before it is all in.
    std::optional<RawAnswer> answer(std::chrono::milliseconds wait = std::chrono::seconds(3)) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        for (;;) {
            if (std::optional<RawAnswer> complete = takeAnswer()) {
                return complete;
            }
            if (!readSome(deadline)) {
                return std::nullopt;
            }
        }
    }

    // Whether the server closes the connection within `wait`; what it sends meanwhile is
    // dropped.
    bool closedWithin(std::chrono::milliseconds wait) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (readSome(deadline)) {
            m_received.clear();
        }
        return m_ended;
    }

    // Lets this process open as many descriptors as its hard limit allows, for tests that hold
    // many connections at once.
    static void allowManyDescriptors() {
        rlimit limit{};
        if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
            limit.rlim_cur = limit.rlim_max;
            ::setrlimit(RLIMIT_NOFILE, &limit);
        }
    }

private:
    // Reads what has come, waiting until `deadline` at most; false when nothing more will come
    // in time (the connection ended, or the time is up).
    bool readSome(std::chrono::steady_clock::time_point deadline) {
        if (m_ended) {
            return false;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{m_socket, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        char bytes[65536];
        const ssize_t count = ::recv(m_socket, bytes, sizeof bytes, 0);
        if (count <= 0) {
            m_ended = true;
            return false;
        }
        m_received.append(bytes, static_cast<std::size_t>(count));
        return true;
    }

    std::optional<RawAnswer> takeAnswer() {
        const std::size_t end = m_received.find("\r\n\r\n");
        if (end == std::string::npos) {
            return std::nullopt;
        }
        RawAnswer answer;
        const std::string head = m_received.substr(0, end);
        const std::size_t space = head.find(' ');
        answer.status = space == std::string::npos ? 0 : std::atoi(head.c_str() + space + 1);
        for (std::size_t line = head.find("\r\n"); line != std::string::npos;) {
            const std::size_t next = head.find("\r\n", line + 2);
            const std::string field = head.substr(line + 2, next - line - 2);
            const std::size_t colon = field.find(':');
            if (colon != std::string::npos) {
                std::string name = field.substr(0, colon);
                for (char &c : name) {
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                }
                const std::size_t value = field.find_first_not_of(' ', colon + 1);
                answer.headers[name] = value == std::string::npos ? "" : field.substr(value);
            }
            line = next;
        }
        const auto length = answer.headers.find("content-length");
        const std::size_t size = length == answer.headers.end() ? 0 : std::stoul(length->second);
        if (m_received.size() < end + 4 + size) {
            return std::nullopt;
        }
        answer.body = m_received.substr(end + 4, size);
        m_received.erase(0, end + 4 + size);
        return answer;
    }

    int m_socket = -1;
    bool m_connected = false;
    bool m_ended = false;
    std::string m_received;
};

// `count` clients that each send the start of a request's headers and then one more byte of
// them every `pace`, never ending them: what a client does to hold a connection without asking
// anything. One the server lets go connects again, so `count` are held while this lives.
class SlowClients {
public:
    SlowClients(int port, std::size_t count,
                std::chrono::milliseconds pace = std::chrono::milliseconds(500))
        : m_port(port)
        , m_pace(pace) {
        for (std::size_t index = 0; index < count; ++index) {
            m_clients.push_back(connected());
        }
        m_thread = std::thread([this] { trickle(); });
    }
    ~SlowClients() {
        m_stopping = true;
        m_thread.join();
        for (int client : m_clients) {
            ::close(client);
        }
    }
    SlowClients(const SlowClients &) = delete;
    SlowClients &operator=(const SlowClients &) = delete;

    // How many clients had to connect again since the start, because the server let them go.
    std::size_t reconnects() const { return m_reconnects; }
    // How many are connected (and in the middle of their headers) now.
    std::size_t held() const { return m_held; }

private:
    int connected() const {
        const int client = RawHttp::connectedSocket(m_port);
        const std::string start = RawHttp::requestLine("GET", "/v1/decisions", m_port) + "X-Slow: ";
        if (client >= 0 && ::send(client, start.data(), start.size(), MSG_NOSIGNAL) <= 0) {
            ::close(client);
            return -1;
        }
        return client;
    }

    // Whether the server has closed `client` (or it never connected).
    static bool isClosed(int client) {
        if (client < 0) {
            return true;
        }
        char byte = 0;
        const ssize_t peeked = ::recv(client, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        return peeked == 0 || (peeked < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }

    void trickle() {
        while (!m_stopping) {
            const auto next = std::chrono::steady_clock::now() + m_pace;
            std::size_t held = 0;
            for (int &client : m_clients) {
                if (m_stopping) {
                    return;
                }
                if (isClosed(client) || ::send(client, "a", 1, MSG_NOSIGNAL | MSG_DONTWAIT) != 1) {
                    if (client >= 0) {
                        ::close(client);
                    }
                    client = connected();
                    ++m_reconnects;
                }
                held += client >= 0 ? 1 : 0;
            }
            m_held = held;
            while (!m_stopping && std::chrono::steady_clock::now() < next) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    }

    const int m_port;
    const std::chrono::milliseconds m_pace;
    std::vector<int> m_clients;
    std::atomic<bool> m_stopping = false;
    std::atomic<std::size_t> m_reconnects = 0;
    std::atomic<std::size_t> m_held = 0;
    std::thread m_thread;
};
