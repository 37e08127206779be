// The local backend under load, from outside, each figure beside a floor measured in the same
// run:
// - a gallery page (what the app asks for first) against a minimal server on the same HTTP
//   library, with TCP_NODELAY, that answers a fixed body of the same size;
// - a signed-in create of a link-shared decision against an insert into SQLite that syncs every
//   commit to the disk, one after another (what a write that must last costs at the least);
// - the gallery page of a server with 30 000 link-shared decisions against the same page of a
//   server with 8, measured in turns.
// Requests come from several clients at once over kept-alive connections; a figure is the wall
// time per request (the inverse of the requests per second, which is printed beside it).
#include "Figures.h"
#include "tests/Backend/LocalBackend.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <httplib.h>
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

// Makes `count` link-shared decisions (a multiple of the clients); the wall time per create, in
// microseconds.
double create(const LocalBackend &backend, const std::string &session, int count) {
    const httplib::Headers headers{{"authorization", session}};
    return microsecondsPerRequest(
        backend.port(), count / clientCount, [&](httplib::Client &client, int index) {
            const httplib::Result result =
                client.Post("/v1/decisions", headers, createBody(index), "application/json");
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

// The floor server: the same library with nodelay, answering `body` to the gallery's path.
class FixedServer {
public:
    explicit FixedServer(std::string body)
        : m_body(std::move(body)) {
        m_server.set_tcp_nodelay(true);
        m_server.Get("/v1/decisions",
                     [this](const httplib::Request &, httplib::Response &response) {
                         response.set_content(m_body, "application/json");
                     });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~FixedServer() {
        m_server.stop();
        m_thread.join();
    }
    int port() const { return m_port; }

private:
    std::string m_body;
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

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

    LocalBackend backend;
    const std::string session = sessionOf(backend, "bench");
    create(backend, session, 8);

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

    // A second server takes the creates and then holds 30 000 link-shared decisions: none of
    // them is in the gallery, and its page should cost about what the first server's does.
    LocalBackend crowded;
    const std::string writer = sessionOf(crowded, "bench");
    int made = 0;
    const auto [created, floorInsert] = inTurns(
        rounds,
        [&] {
            made += creates;
            return create(crowded, writer, creates);
        },
        [&] { return syncedInsertMicroseconds(crowded.dataFolder(), creates / 2); });
    printRate("backend signed-in create", created, "synced SQLite insert", floorInsert);
    Benchmarks::printFigure("backend: a signed-in create (per request, 4 clients)", created, "us",
                            "synced SQLite insert, one at a time", floorInsert, 1.0);

    create(crowded, writer, (30000 - made) / clientCount * clientCount);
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
