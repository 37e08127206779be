#pragma once

#include "Zerezozu/Domain/Services/ZerezozuService.h"
#include "tests/Backend/LocalBackend.h"
#include "tests/Support/AwaitTask.h"

#include <QCoro/QCoroTask>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <httplib.h>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace ServiceTest {

using TaskAwait::await;

// The error a call ends with, or none.
template<class Error, class Call>
std::optional<Error> errorOf(Call call) {
    try {
        call();
    } catch (const Error &error) {
        return error;
    }
    return std::nullopt;
}

// What a scripted server was sent.
struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string query;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    std::optional<std::string> header(const std::string &name) const {
        for (const auto &[key, value] : headers) {
            if (key == name) {
                return value;
            }
        }
        return std::nullopt;
    }
};

// An HTTP server on a free port of 127.0.0.1 that answers every request with the reply set last
// and records what it was sent: for replies the real backend never gives (an HTML page, a
// status 304, a body cut short) and for reading requests as they arrive.
class ScriptedServer {
public:
    struct Answer {
        int status = 200;
        std::string body = "{}";
        std::vector<std::pair<std::string, std::string>> headers{};
        // Answers nothing until the server is torn down: a server that never replies.
        bool hang = false;
    };

    ScriptedServer() {
        const auto handler = [this](const httplib::Request &request, httplib::Response &response) {
            Answer answer;
            {
                std::unique_lock lock(m_mutex);
                ReceivedRequest received{request.method, request.path, {}, {}, request.body};
                received.query = request.target.find('?') == std::string::npos
                                     ? std::string()
                                     : request.target.substr(request.target.find('?') + 1);
                for (const auto &[name, value] : request.headers) {
                    received.headers.emplace_back(name, value);
                }
                m_received.push_back(std::move(received));
                answer = m_answer;
                if (answer.hang) {
                    m_released.wait(lock, [this] { return m_tearingDown; });
                }
            }
            response.status = answer.status;
            for (const auto &[name, value] : answer.headers) {
                response.set_header(name, value);
            }
            response.set_content(answer.body, "application/json");
        };
        for (const char *method : {"GET", "POST", "PATCH", "DELETE"}) {
            const std::string name = method;
            if (name == "GET") {
                m_server.Get(".*", handler);
            } else if (name == "POST") {
                m_server.Post(".*", handler);
            } else if (name == "PATCH") {
                m_server.Patch(".*", handler);
            } else {
                m_server.Delete(".*", handler);
            }
        }
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    ~ScriptedServer() {
        {
            const std::lock_guard lock(m_mutex);
            m_tearingDown = true;
        }
        m_released.notify_all();
        m_server.stop();
        m_thread.join();
    }

    QString baseURL() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

    void answer(Answer answer) {
        const std::lock_guard lock(m_mutex);
        m_answer = std::move(answer);
    }
    std::vector<ReceivedRequest> received() const {
        const std::lock_guard lock(m_mutex);
        return m_received;
    }
    std::optional<ReceivedRequest> last() const {
        const std::lock_guard lock(m_mutex);
        if (m_received.empty()) {
            return std::nullopt;
        }
        return m_received.back();
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_tearingDown = false;
    Answer m_answer;
    std::vector<ReceivedRequest> m_received;
};

// A server on a free port of 127.0.0.1 that takes one request, keeps its request line and
// header lines as sent (httplib's parser drops a header whose value is empty) and answers it
// with `body`.
class RawRequestCapture {
public:
    explicit RawRequestCapture(std::string body) {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 ||
            bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
            listen(m_listener, 1) != 0 ||
            getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
            throw std::runtime_error("cannot listen");
        }
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this, body = std::move(body)] {
            const int connection = accept(m_listener, nullptr, nullptr);
            if (connection < 0) {
                return;
            }
            std::string received;
            char buffer[4096];
            while (received.find("\r\n\r\n") == std::string::npos) {
                const ssize_t count = recv(connection, buffer, sizeof buffer, 0);
                if (count <= 0) {
                    break;
                }
                received.append(buffer, static_cast<std::size_t>(count));
            }
            // Kept before the reply goes out: the client may read head() as soon as it has it.
            {
                const std::lock_guard lock(m_mutex);
                m_head = received.substr(0, received.find("\r\n\r\n") + 2);
            }
            const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                      "Connection: close\r\nContent-Length: " +
                                      std::to_string(body.size()) + "\r\n\r\n" + body;
            (void)send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
            close(connection);
        });
    }
    ~RawRequestCapture() {
        shutdown(m_listener, SHUT_RDWR);
        close(m_listener);
        m_thread.join();
    }

    QString baseURL() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    // The request line and the header lines, each ending in CR LF; kept before the reply is sent.
    std::string head() const {
        const std::lock_guard lock(m_mutex);
        return m_head;
    }

private:
    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::string m_head;
};

// A client whose two editions go to the given addresses.
inline std::shared_ptr<ZerezozuService>
makeService(const QString &global, const QString &cn,
            std::chrono::milliseconds timeout = ZerezozuService::defaultTimeout) {
    ZerezozuService::Environment environment;
    environment.env = ZerezozuEnv{.globalAPIHost = global, .cnAPIHost = cn};
    environment.timeout = timeout;
    return std::make_shared<ZerezozuService>(environment);
}

} // namespace ServiceTest
