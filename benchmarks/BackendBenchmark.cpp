// The local backend under load, from outside, each figure beside a floor measured in the same
// run:
// - a gallery page (what the app asks for first) against a minimal server on the same HTTP
//   library, with TCP_NODELAY, that answers a fixed body of the same size;
// - a signed-in create of a link-shared decision against an insert into SQLite that syncs every
//   commit to the disk, one after another (what a write that must last costs at the least);
// - the gallery page of a server with 30 000 link-shared decisions against the same page of a
//   server with 8, measured in turns;
// - the 99th percentile of a gallery page's time while 1 000 slow clients hold connections
//   (each sends a byte of its headers every half second and never ends them) against the same
//   without them, measured in turns;
// - the server's peak resident memory while 10 clients at once send 40 MiB chunked bodies,
//   against its resident memory at rest.
// Requests come from several clients at once over kept-alive connections; a figure is the wall
// time per request (the inverse of the requests per second, which is printed beside it).
#include "Backend/Networking.h"
#include "Figures.h"
#include "tests/Backend/LocalBackend.h"
#include "tests/Backend/RawHttp.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <httplib.h>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

constexpr int clientCount = 4;
constexpr const char *galleryPath = "/v1/decisions?featured=true&sort_by=latest&page_size=20";

// The wall time per request, in microseconds, of `clientCount` clients that each send
// `perClient` requests over one connection of their own; `request` gives false on a failure.
double microsecondsPerRequest(int port, int perClient,
                              const std::function<bool(httplib::Client &, int)> &request) {
    std::atomic<int> failures = 0;
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> clients;
    for (int client = 0; client < clientCount; ++client) {
        clients.emplace_back([&, client] {
            httplib::Client connection("127.0.0.1", port);
            connection.set_keep_alive(true);
            // As the app's network stack does: a body written after its headers leaves at once.
            connection.set_tcp_nodelay(true);
            for (int index = 0; index < perClient; ++index) {
                if (!request(connection, client * perClient + index)) {
                    ++failures;
                }
            }
        });
    }
    for (std::thread &each : clients) {
        each.join();
    }
    if (failures > 0) {
        std::fprintf(stderr, "BackendBenchmark: %d requests failed\n", failures.load());
        std::exit(1);
    }
    const std::chrono::duration<double, std::micro> elapsed =
        std::chrono::steady_clock::now() - started;
    return elapsed.count() / (clientCount * perClient);
}

// The medians of `rounds` measurements of a figure and of its floor, taken in turns, so that a
// machine that is busier for a while weighs on both alike.
std::pair<double, double> inTurns(int rounds, const std::function<double()> &figure,
                                  const std::function<double()> &floor) {
    std::vector<double> figures;
    std::vector<double> floors;
    for (int round = 0; round < rounds; ++round) {
        floors.push_back(floor());
        figures.push_back(figure());
    }
    std::sort(figures.begin(), figures.end());
    std::sort(floors.begin(), floors.end());
    return {figures[figures.size() / 2], floors[floors.size() / 2]};
}

bool galleryPage(httplib::Client &client, int) {
    const httplib::Result result = client.Get(galleryPath);
    return result && result->status == 200;
}

std::string sessionOf(const LocalBackend &backend, const std::string &subject) {
    httplib::Client client("127.0.0.1", backend.port());
    const Json body = {{"auth_type", "wechat"},
                       {"auth_info", Json::parse(backend.authInfoJSON("wechat", subject))},
                       {"device_info", {{"brand", "bench"}, {"model", "x"}, {"os", "y"}}}};
    const httplib::Result result = client.Post("/v1/login", body.dump(), "application/json");
    if (!result || result->status != 200) {
        std::fprintf(stderr, "BackendBenchmark: no sign-in\n");
        std::exit(1);
    }
    return Json::parse(result->body).at("session_id").get<std::string>();
}

// The body of a create: a decision as the app shares it.
std::string createBody(int index) {
    Json options = Json::array();
    for (int option = 0; option < 6; ++option) {
        options.push_back(
            {{"id", std::to_string(option)}, {"name", "Option " + std::to_string(option)}});
    }
    return Json{{"share_type", "link"},
                {"zerezozu",
                 {{"id", "D" + std::to_string(index)},
                  {"name", "Decision " + std::to_string(index)},
                  {"icon", "🍕"},
                  {"options", options},
                  {"created_at", 800000000.0}}}}
        .dump();
}

// Sessions of as many accounts as a number of creates needs: an account makes a few at a time
// (the server bounds each account's rate), so creates go to one account after another.
class Creators {
public:
    // The creates of one account before the next one's.
    static constexpr int createsEach = 25;

    Creators(const LocalBackend &backend, int creates) {
        const int accounts = (creates + createsEach - 1) / createsEach;
        m_sessions.resize(static_cast<std::size_t>(accounts));
        std::vector<std::thread> signers;
        for (int signer = 0; signer < clientCount; ++signer) {
            signers.emplace_back([&, signer] {
                for (int index = signer; index < accounts; index += clientCount) {
                    m_sessions[static_cast<std::size_t>(index)] =
                        sessionOf(backend, "bench-" + std::to_string(index));
                }
            });
        }
        for (std::thread &each : signers) {
            each.join();
        }
    }

    // The session of the next create.
    const std::string &next() {
        const std::size_t index = static_cast<std::size_t>(m_creates++) / createsEach;
        if (index >= m_sessions.size()) {
            std::fprintf(stderr, "BackendBenchmark: more creates than accounts for them\n");
            std::exit(1);
        }
        return m_sessions[index];
    }

private:
    std::vector<std::string> m_sessions;
    std::atomic<int> m_creates = 0;
};

// Makes `count` link-shared decisions (a multiple of the clients); the wall time per create, in
// microseconds.
double create(const LocalBackend &backend, Creators &creators, int count) {
    return microsecondsPerRequest(
        backend.port(), count / clientCount, [&](httplib::Client &client, int index) {
            const httplib::Result result =
                client.Post("/v1/decisions", {{"authorization", creators.next()}},
                            createBody(index), "application/json");
            return result && result->status == 200;
        });
}

// The floor of a create: `count` inserts of a row of the same size into a SQLite file beside the
// server's, in write-ahead-log mode, each its own transaction synced to the disk.
double syncedInsertMicroseconds(const std::filesystem::path &folder, int count) {
    const std::filesystem::path file = folder / "floor.sqlite";
    sqlite3 *database = nullptr;
    sqlite3_open(file.c_str(), &database);
    sqlite3_exec(database,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; "
                 "CREATE TABLE rows (id TEXT PRIMARY KEY, detail TEXT NOT NULL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(database, "INSERT INTO rows (id, detail) VALUES (?, ?)", -1, &insert,
                       nullptr);
    const auto started = std::chrono::steady_clock::now();
    for (int index = 0; index < count; ++index) {
        const std::string id = std::to_string(index);
        const std::string detail = createBody(index);
        sqlite3_bind_text(insert, 1, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, detail.data(), static_cast<int>(detail.size()),
                          SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    const std::chrono::duration<double, std::micro> elapsed =
        std::chrono::steady_clock::now() - started;
    sqlite3_finalize(insert);
    sqlite3_close(database);
    std::filesystem::remove(file);
    return elapsed.count() / count;
}

// The floor server: the same library with nodelay, answering `body` to every request, a thread
// to each connection.
class FixedServer {
public:
    explicit FixedServer(std::string body)
        : m_body(std::move(body))
        , m_acceptor(m_io, {boost::asio::ip::address_v4::loopback(), 0}) {
        m_port = m_acceptor.local_endpoint().port();
        m_thread = std::thread([this] { acceptConnections(); });
    }
    ~FixedServer() {
        // Wakes the accept; the connections end with their clients.
        ::shutdown(m_acceptor.native_handle(), SHUT_RD);
        m_thread.join();
        for (std::thread &connection : m_connections) {
            connection.join();
        }
    }
    int port() const { return m_port; }

private:
    using tcp = boost::asio::ip::tcp;
    void acceptConnections() {
        for (;;) {
            tcp::socket socket(m_io);
            boost::system::error_code error;
            m_acceptor.accept(socket, error);
            if (error) {
                return;
            }
            m_connections.emplace_back(
                [this, connection = std::move(socket)]() mutable { serve(connection); });
        }
    }

    void serve(tcp::socket &socket) {
        namespace http = boost::beast::http;
        boost::system::error_code error;
        socket.set_option(tcp::no_delay(true), error);
        boost::beast::flat_buffer buffer;
        for (;;) {
            http::request<http::string_body> request;
            http::read(socket, buffer, request, error);
            if (error) {
                return;
            }
            http::response<http::string_body> response{http::status::ok, request.version()};
            response.set(http::field::content_type, "application/json");
            response.body() = m_body;
            response.keep_alive(request.keep_alive());
            response.prepare_payload();
            http::write(socket, response, error);
            if (error || !response.keep_alive()) {
                return;
            }
        }
    }

    std::string m_body;
    boost::asio::io_context m_io;
    tcp::acceptor m_acceptor;
    int m_port = 0;
    std::thread m_thread;
    std::vector<std::thread> m_connections;
};

// The 99th percentile of a gallery page's time, in microseconds, over `clientCount` clients
// that each ask for `perClient` pages over a connection of their own.
double galleryP99(int port, int perClient) {
    std::mutex mutex;
    std::vector<double> times;
    microsecondsPerRequest(port, perClient, [&](httplib::Client &client, int) {
        const auto started = std::chrono::steady_clock::now();
        const bool answered = galleryPage(client, 0);
        const std::chrono::duration<double, std::micro> elapsed =
            std::chrono::steady_clock::now() - started;
        const std::lock_guard lock(mutex);
        times.push_back(elapsed.count());
        return answered;
    });
    std::sort(times.begin(), times.end());
    return times[times.size() * 99 / 100];
}

// A line of /proc/<pid>/status ("VmRSS", "VmHWM") in MiB.
double statusMebibytes(pid_t pid, const std::string &key) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0) {
            return std::stod(line.substr(key.size() + 1)) / 1024.0;
        }
    }
    std::fprintf(stderr, "BackendBenchmark: no %s for the server\n", key.c_str());
    std::exit(1);
}

// The server's peak resident memory, in MiB, while `clients` clients at once each send a body
// of `mebibytes` MiB in 64 KiB chunks to the sign-in (no session needed), then read the answer.
double peakUnderChunkedBodies(const LocalBackend &backend, int clients, int mebibytes) {
    // Peak resident memory counts from here on.
    std::ofstream("/proc/" + std::to_string(backend.pid()) + "/clear_refs") << "5";
    std::atomic<int> refused = 0;
    std::vector<std::thread> senders;
    for (int client = 0; client < clients; ++client) {
        senders.emplace_back([&] {
            RawHttp raw(backend.port());
            const std::string chunk = RawHttp::chunk(std::string(64 * 1024, 'x'));
            bool open = raw.send(RawHttp::requestLine("POST", "/v1/login", backend.port()) +
                                 "Transfer-Encoding: chunked\r\n\r\n");
            for (int index = 0; open && index < mebibytes * 16; ++index) {
                open = raw.send(chunk);
            }
            if (open) {
                raw.send("0\r\n\r\n");
            }
            const std::optional<RawAnswer> answer = raw.answer(std::chrono::seconds(10));
            if (answer && answer->status == 413) {
                ++refused;
            }
        });
    }
    for (std::thread &each : senders) {
        each.join();
    }
    if (refused != clients) {
        std::fprintf(stderr, "BackendBenchmark: %d of %d bodies past the limit were refused\n",
                     refused.load(), clients);
        std::exit(1);
    }
    return statusMebibytes(backend.pid(), "VmHWM");
}

void printRate(const char *what, double microseconds, const char *floorName,
               double floorMicroseconds) {
    std::printf("%s: %.0f requests/s (floor %s: %.0f requests/s)\n", what, 1e6 / microseconds,
                floorName, 1e6 / floorMicroseconds);
}

} // namespace

int main() {
    constexpr int rounds = 5;
    constexpr int galleryRequests = 500;
    constexpr int creates = 300;
    constexpr int crowd = 30000;
    RawHttp::allowManyDescriptors();

    LocalBackend backend;
    Creators firstCreators(backend, 8);
    create(backend, firstCreators, 8);

    httplib::Client probe("127.0.0.1", backend.port());
    const httplib::Result page = probe.Get(galleryPath);
    if (!page || page->status != 200) {
        std::fprintf(stderr, "BackendBenchmark: no gallery page\n");
        return 1;
    }
    FixedServer fixed(page->body);
    const auto [galleryAtEight, floorGallery] = inTurns(
        rounds,
        [&] { return microsecondsPerRequest(backend.port(), galleryRequests, galleryPage); },
        [&] { return microsecondsPerRequest(fixed.port(), galleryRequests, galleryPage); });
    printRate("backend gallery page", galleryAtEight, "fixed body", floorGallery);
    // At least 0.3 of the floor's requests per second.
    Benchmarks::printFigure("backend: a gallery page (per request, 4 clients)", galleryAtEight,
                            "us", "same-size fixed body, nodelay server", floorGallery, 1 / 0.3);

    // While slow clients hold a thousand connections, the pages of everyone else come about as
    // fast as without them.
    const auto [slowP99, plainP99] = inTurns(
        3,
        [&] {
            const SlowClients slow(backend.port(), 1000);
            // Until all are connected and have sent a byte or two more.
            std::this_thread::sleep_for(std::chrono::milliseconds(1200));
            return galleryP99(backend.port(), galleryRequests);
        },
        [&] { return galleryP99(backend.port(), galleryRequests); });
    Benchmarks::printFigure("backend: gallery p99 while 1 000 slow clients are held", slowP99, "us",
                            "gallery p99 without them", plainP99, 2.0);

    // A server at rest, then under bodies it must refuse long before their end.
    {
        LocalBackend refusing;
        httplib::Client warm("127.0.0.1", refusing.port());
        for (int index = 0; index < 20; ++index) {
            warm.Get(galleryPath);
        }
        sessionOf(refusing, "rest");
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const double idle = statusMebibytes(refusing.pid(), "VmRSS");
        const double peak = peakUnderChunkedBodies(refusing, 10, 40);
        Benchmarks::printFigure("backend: peak memory under 10 parallel 40 MiB chunked bodies",
                                peak, "MiB", "its memory at rest", idle, 2.0);
    }

    // A second server takes the creates and then holds 30 000 link-shared decisions: none of
    // them is in the gallery, and its page should cost about what the first server's does.
    LocalBackend crowded;
    Creators creators(crowded, crowd);
    int made = 0;
    const auto [created, floorInsert] = inTurns(
        rounds,
        [&] {
            made += creates;
            return create(crowded, creators, creates);
        },
        [&] { return syncedInsertMicroseconds(crowded.dataFolder(), creates / 2); });
    printRate("backend signed-in create", created, "synced SQLite insert", floorInsert);
    Benchmarks::printFigure("backend: a signed-in create (per request, 4 clients)", created, "us",
                            "synced SQLite insert, one at a time", floorInsert, 1.0);

    create(crowded, creators, (crowd - made) / clientCount * clientCount);
    const auto [galleryAtMany, galleryAtFew] = inTurns(
        rounds,
        [&] { return microsecondsPerRequest(crowded.port(), galleryRequests, galleryPage); },
        [&] { return microsecondsPerRequest(backend.port(), galleryRequests, galleryPage); });
    printRate("backend gallery page at 30 000 decisions", galleryAtMany, "at 8", galleryAtFew);
    Benchmarks::printFigure("backend: a gallery page at 30 000 decisions", galleryAtMany, "us",
                            "the same page at 8 decisions", galleryAtFew, 1.5);
    probe.stop();
    return 0;
}
