#include "BackendServer.h"

#include "ConnectionWorkers.h"
#include "ContentRules.h"
#include "Platform/Defaults/JsonNesting.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <httplib.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace Backend {

namespace {

using Json = nlohmann::ordered_json;

// A call that fails: the status and the body {"code", "message"} it answers with.
struct ApiError {
    int status;
    std::string code;
    std::string message;
};

ApiError badRequest(std::string message) {
    return {400, "BAD_REQUEST", std::move(message)};
}
ApiError unverified(std::string message) {
    return {401, "UNAUTHORIZED", std::move(message)};
}
ApiError notFound() {
    return {404, "NOT_FOUND", "No decision with this id"};
}

constexpr double referenceDateSince1970 = 978307200.0;
// The dates a decision may carry, in seconds since 2001: the years 1 to 9999, which ISO 8601
// text holds.
constexpr double earliestDate = -62135596800.0 - referenceDateSince1970;
constexpr double latestDate = 253402300799.0 - referenceDateSince1970;
// Sign-ins waiting for their code to be used; a real person has one or two at a time.
constexpr std::size_t maximumPendingGrants = 1000;
constexpr std::int64_t defaultPageSize = 20;
constexpr std::int64_t maximumPageSize = 100;

const std::array<std::string_view, 8> authTypes{"wechat", "apple",  "google", "facebook",
                                                "qq",     "alipay", "tiktok", "unknown"};
const std::array<std::string_view, 8> rejectReasons{
    "low_quality",       "unclear_topic",          "invalid_options",     "misleading_metadata",
    "duplicate_content", "unsuitable_for_gallery", "excessive_promotion", "other"};
const std::array<std::string_view, 10> blockReasons{
    "illegal_or_prohibited", "sexual_content",
    "violence_or_dangerous", "hate_or_harassment",
    "fraud_or_gambling",     "spam_or_abuse",
    "privacy_violation",     "infringement_or_impersonation",
    "child_safety",          "other"};

template<std::size_t N>
bool contains(const std::array<std::string_view, N> &list, const std::string &value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The featured decisions a new server starts with, so that a new user's gallery is not empty.
constexpr const char *seedDecisions =
#include "SeedDecisions.inc"
    ;

double now() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() / 1000.0;
}

// Internet date-time text in UTC with milliseconds, of seconds since 1970 within the years 1 to
// 9999.
std::string iso8601(double seconds) {
    if (!(seconds >= earliestDate + referenceDateSince1970 &&
          seconds <= latestDate + referenceDateSince1970)) {
        throw std::out_of_range("A date outside the years 1 to 9999");
    }
    const double whole = std::floor(seconds);
    auto milliseconds = static_cast<int>(std::lround((seconds - whole) * 1000));
    auto time = static_cast<std::time_t>(whole);
    if (milliseconds == 1000) {
        milliseconds = 0;
        ++time;
    }
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                  milliseconds);
    return text;
}

std::string hex(const unsigned char *bytes, std::size_t count) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t index = 0; index < count; ++index) {
        text += digits[bytes[index] >> 4];
        text += digits[bytes[index] & 0x0F];
    }
    return text;
}

std::string randomBytes(std::size_t byteCount) {
    std::string bytes(byteCount, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()),
                   static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("No random bytes");
    }
    return bytes;
}

std::string randomHex(std::size_t byteCount) {
    const std::string bytes = randomBytes(byteCount);
    return hex(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
}

// Session ids are kept only as their digest, so the file never holds a usable session.
std::string sha256(const std::string &text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("No digest");
    }
    return hex(digest, length);
}

// The raw HMAC-SHA256 of `text` under `key`.
std::string hmacSha256(const std::string &key, const std::string &text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char *>(text.data()), text.size(), digest,
             &length) == nullptr) {
        throw std::runtime_error("No HMAC");
    }
    return std::string(reinterpret_cast<const char *>(digest), length);
}

std::string uuid() {
    std::string text = randomHex(16);
    for (char &c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text.substr(0, 8) + "-" + text.substr(8, 4) + "-" + text.substr(12, 4) + "-" +
           text.substr(16, 4) + "-" + text.substr(20);
}

constexpr std::string_view base64urlAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string base64url(const std::string &bytes) {
    std::string text;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (unsigned char byte : bytes) {
        buffer = (buffer << 8) | byte;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            text += base64urlAlphabet[(buffer >> bits) & 0x3F];
        }
    }
    if (bits > 0) {
        text += base64urlAlphabet[(buffer << (6 - bits)) & 0x3F];
    }
    return text;
}

std::optional<std::string> fromBase64url(const std::string &text) {
    std::string bytes;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        const std::size_t value = base64urlAlphabet.find(c);
        if (value == std::string_view::npos) {
            return std::nullopt;
        }
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return bytes;
}

// The cursor of the page that starts at `offset`: opaque to the client.
std::string cursorFor(std::int64_t offset) {
    return base64url("offset:" + std::to_string(offset));
}

std::int64_t offsetOf(const std::string &cursor) {
    const std::optional<std::string> text = fromBase64url(cursor);
    constexpr std::string_view prefix = "offset:";
    if (!text || !text->starts_with(prefix) || text->size() == prefix.size() ||
        text->size() > prefix.size() + 12) {
        throw badRequest("The cursor is not one this server gave out");
    }
    std::int64_t offset = 0;
    for (char c : text->substr(prefix.size())) {
        if (c < '0' || c > '9') {
            throw badRequest("The cursor is not one this server gave out");
        }
        offset = offset * 10 + (c - '0');
    }
    return offset;
}

// Requests that parse their body run under this; the body's nesting was checked before.
Json parseBody(const httplib::Request &request) {
    try {
        return Json::parse(request.body);
    } catch (const Json::parse_error &) {
        throw badRequest("The body is not JSON");
    }
}

const Json &member(const Json &object, const char *key) {
    static const Json null;
    if (!object.is_object()) {
        throw badRequest("The body is not a JSON object");
    }
    const auto found = object.find(key);
    return found == object.end() ? null : *found;
}

std::string requiredString(const Json &object, const char *key) {
    const Json &value = member(object, key);
    if (!value.is_string()) {
        throw badRequest(std::string("\"") + key + "\" must be a string");
    }
    return value.get<std::string>();
}

std::optional<std::string> optionalString(const Json &object, const char *key) {
    const Json &value = member(object, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_string()) {
        throw badRequest(std::string("\"") + key + "\" must be a string or null");
    }
    return value.get<std::string>();
}

// A text the rules accept: UTF-8, within its length and free of refused words.
void checkText(const std::string &text, std::size_t maximum, const char *what) {
    if (!ContentRules::isValidUtf8(text)) {
        throw badRequest(std::string("The ") + what + " is not UTF-8 text");
    }
    if (ContentRules::visibleLength(text) > maximum) {
        throw badRequest(std::string("The ") + what + " is longer than " + std::to_string(maximum) +
                         " characters");
    }
    if (const std::optional<std::string> word = ContentRules::refusedWord(text)) {
        throw ApiError{422, "CONTENT_VIOLATION",
                       std::string("The ") + what + " holds a word that is not allowed: " + *word};
    }
}

void setIfPresent(Json &object, const char *key, const std::optional<std::string> &value) {
    if (value) {
        object[key] = *value;
    }
}

void setDateIfPresent(Json &object, const char *key, const std::optional<double> &value) {
    if (value) {
        object[key] = iso8601(*value);
    }
}

const char *const decisionColumns =
    "id, name, icon, description, detail, language, state, version, is_featured, save_count, "
    "like_count, published_at, created_at, updated_at, rejected_at, rejection_reason_code, "
    "rejection_reason_detail, blocked_at, block_reason_code, block_reason_detail";

enum Column {
    cId,
    cName,
    cIcon,
    cDescription,
    cDetail,
    cLanguage,
    cState,
    cVersion,
    cFeatured,
    cSaveCount,
    cLikeCount,
    cPublishedAt,
    cCreatedAt,
    cUpdatedAt,
    cRejectedAt,
    cRejectionCode,
    cRejectionDetail,
    cBlockedAt,
    cBlockCode,
    cBlockDetail,
};

void sendJson(httplib::Response &response, int status, const Json &body) {
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

void sendError(httplib::Response &response, const ApiError &error) {
    Json body = Json::object();
    body["code"] = error.code;
    body["message"] = error.message;
    sendJson(response, error.status, body);
}

// The connection of the request the current thread serves (see BackendServer::db()).
thread_local Database *currentDatabase = nullptr;

class CurrentDatabase {
public:
    explicit CurrentDatabase(Database &database)
        : m_previous(std::exchange(currentDatabase, &database)) {}
    ~CurrentDatabase() { currentDatabase = m_previous; }
    CurrentDatabase(const CurrentDatabase &) = delete;
    CurrentDatabase &operator=(const CurrentDatabase &) = delete;

private:
    Database *m_previous;
};
thread_local bool onWriter = false;

// Writes `text` to `file` with mode 0600, replacing what was there in one step.
void writePrivateFile(const std::filesystem::path &file, const std::string &text) {
    const std::filesystem::path temporary = file.string() + ".new";
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        throw std::runtime_error("Cannot write " + temporary.string());
    }
    const bool written =
        ::fchmod(descriptor, 0600) == 0 &&
        ::write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
        ::fsync(descriptor) == 0;
    ::close(descriptor);
    if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        throw std::runtime_error("Cannot write " + file.string());
    }
}

// Makes the data folder, readable by this user alone, when it does not exist yet. A folder that
// exists keeps its mode unless it already holds this server's database (an earlier version, or
// scripts/run-app, made it open to others): any other folder is the caller's.
void makeDataFolder(const std::filesystem::path &folder, const std::filesystem::path &database) {
    if (std::filesystem::exists(folder)) {
        if (std::filesystem::exists(database)) {
            ::chmod(folder.c_str(), 0700);
        }
        return;
    }
    if (folder.has_parent_path()) {
        std::filesystem::create_directories(folder.parent_path());
    }
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        throw std::runtime_error("Cannot make " + folder.string());
    }
    ::chmod(folder.c_str(), 0700);
}

std::string lowercased(std::string text) {
    for (char &c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

} // namespace

bool isAuthType(const std::string &type) {
    return contains(authTypes, type);
}

std::map<std::string, std::string> defaultAudiences() {
    return {{"wechat", "wx0wheelwise0local"},
            {"alipay", "2021000000000001"},
            {"apple", "com.larkfen.zerezozu"},
            {"google", "wheelwise-local.apps.googleusercontent.com"}};
}

BackendServer::BackendServer(ServerOptions options)
    : m_options(std::move(options))
    , m_server(std::make_unique<httplib::Server>()) {
    m_signingKey = randomBytes(32);
    m_identitySecret = randomHex(32);
    const std::filesystem::path file = m_options.dataFolder / "wheelwise-backend.sqlite";
    makeDataFolder(m_options.dataFolder, file);
    m_writer = std::make_unique<Writer>(file);
    m_writer->run([this](Database &database) {
        createSchema(database);
        seedIfNew(database);
    });
    m_readers = std::make_unique<ReaderPool>(file, 16);
    writeIdentitySecret();
    routes();
}

BackendServer::~BackendServer() = default;

void BackendServer::writeIdentitySecret() {
    writePrivateFile(m_options.dataFolder / "identity-secret", m_identitySecret);
}

Database &BackendServer::db() {
    if (currentDatabase == nullptr) {
        throw std::logic_error("No database connection for this request");
    }
    return *currentDatabase;
}

void BackendServer::write(const std::function<void(Database &)> &work) {
    if (onWriter) {
        work(db());
        return;
    }
    m_writer->run([&work](Database &database) {
        const CurrentDatabase current(database);
        onWriter = true;
        try {
            work(database);
        } catch (...) {
            onWriter = false;
            throw;
        }
        onWriter = false;
    });
}

bool BackendServer::isOwnHost(const std::string &host) const {
    const std::string port = ":" + std::to_string(m_port);
    const std::string name = lowercased(host);
    return name == "127.0.0.1" + port || name == "localhost" + port;
}

int BackendServer::bind(int port) {
    m_port = port == 0 ? m_server->bind_to_any_port("127.0.0.1")
                       : (m_server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (m_port <= 0) {
        throw std::runtime_error("Cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    // Listening again on a listening socket changes only the length of its queue.
    if (m_listeningSocket >= 0) {
        ::listen(m_listeningSocket, 512);
    }
    if (m_options.linkBase.empty()) {
        m_options.linkBase = "http://127.0.0.1:" + std::to_string(m_port);
    }
    return m_port;
}

bool BackendServer::listen() {
    const bool served = m_server->listen_after_bind();
    m_listenEnded = true;
    return served;
}

void BackendServer::stop() {
    // The library drops a stop that comes before it has begun to listen (a signal right after
    // the start): wait for that first.
    while (!m_listenEnded && !m_server->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    m_server->stop();
}

void BackendServer::createSchema(Database &database) {
    database.execute(R"sql(
        CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT);
        CREATE TABLE IF NOT EXISTS accounts (
            id TEXT PRIMARY KEY, region TEXT NOT NULL, created_at REAL NOT NULL);
        CREATE TABLE IF NOT EXISTS auths (
            id TEXT PRIMARY KEY,
            account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
            type TEXT NOT NULL, subject TEXT NOT NULL, name TEXT, avatar TEXT,
            created_at REAL NOT NULL, UNIQUE (type, subject));
        CREATE TABLE IF NOT EXISTS sessions (
            token_digest TEXT PRIMARY KEY,
            account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
            created_at REAL NOT NULL, last_used_at REAL);
        CREATE TABLE IF NOT EXISTS decisions (
            id TEXT PRIMARY KEY, owner_id TEXT, name TEXT NOT NULL, icon TEXT, description TEXT,
            detail TEXT NOT NULL, language TEXT, state TEXT NOT NULL,
            version INTEGER NOT NULL DEFAULT 1, is_featured INTEGER NOT NULL DEFAULT 0,
            save_count INTEGER NOT NULL DEFAULT 0, like_count INTEGER NOT NULL DEFAULT 0,
            published_at REAL, created_at REAL NOT NULL, updated_at REAL NOT NULL,
            rejected_at REAL, rejection_reason_code TEXT, rejection_reason_detail TEXT,
            blocked_at REAL, block_reason_code TEXT, block_reason_detail TEXT);
        CREATE TABLE IF NOT EXISTS saves (
            account_id TEXT NOT NULL, decision_id TEXT NOT NULL,
            PRIMARY KEY (account_id, decision_id));
    )sql");
    // A file of an earlier version has sessions without their last use.
    bool hasLastUse = false;
    for (const SqlRow &column : database.query("PRAGMA table_info(sessions)")) {
        hasLastUse = hasLastUse || column.text(1) == "last_used_at";
    }
    if (!hasLastUse) {
        database.execute("ALTER TABLE sessions ADD COLUMN last_used_at REAL");
    }
    // The gallery's pages read the public decisions alone, in their order: however many
    // decisions are only shared by link, a page reads about as many rows as it shows. The other
    // indexes serve the look-ups by account.
    database.execute(R"sql(
        CREATE INDEX IF NOT EXISTS decisions_gallery_latest
            ON decisions (is_featured, published_at DESC, id)
            WHERE state = 'published' AND blocked_at IS NULL;
        CREATE INDEX IF NOT EXISTS decisions_gallery_popular
            ON decisions (is_featured, save_count DESC, published_at DESC, id)
            WHERE state = 'published' AND blocked_at IS NULL;
        CREATE INDEX IF NOT EXISTS decisions_owner ON decisions (owner_id);
        CREATE INDEX IF NOT EXISTS auths_account ON auths (account_id);
        CREATE INDEX IF NOT EXISTS sessions_account ON sessions (account_id);
    )sql");
}

void BackendServer::seedIfNew(Database &database) {
    if (!database.query("SELECT value FROM meta WHERE key = 'seeded'").empty()) {
        return;
    }
    const Json seeds = Json::parse(seedDecisions);
    const double time = now();
    for (const Json &seed : seeds) {
        Json detail = Json::object();
        detail["id"] = seed.at("id");
        detail["icon"] = seed.at("icon");
        detail["name"] = seed.at("name");
        Json options = Json::array();
        for (const Json &name : seed.at("options")) {
            options.push_back(Json{{"id", uuid()}, {"name", name}});
        }
        detail["options"] = options;
        detail["language"] = seed.at("language");
        detail["created_at"] = iso8601(time);
        detail["updated_at"] = iso8601(time);
        database.query(
            "INSERT INTO decisions (id, name, icon, description, detail, language, state, "
            "is_featured, published_at, created_at, updated_at) "
            "VALUES (?, ?, ?, ?, ?, ?, 'published', 1, ?, ?, ?)",
            {seed.at("id").get<std::string>(), seed.at("name").get<std::string>(),
             seed.at("icon").get<std::string>(), seed.at("description").get<std::string>(),
             detail.dump(), seed.at("language").get<std::string>(), time, time, time});
    }
    database.query("INSERT INTO meta (key, value) VALUES ('seeded', '1')");
}

void BackendServer::routes() {
    httplib::Server &server = *m_server;
    server.set_payload_max_length(1024 * 1024);
    // An answer leaves at once instead of waiting for the client's acknowledgement of the last.
    server.set_tcp_nodelay(true);
    // A client that says nothing, or too slowly, is let go after a few seconds; it holds one
    // thread of its own meanwhile (ConnectionWorkers), never one that serves others.
    server.set_read_timeout(std::chrono::seconds(3));
    server.set_write_timeout(std::chrono::seconds(5));
    server.set_keep_alive_timeout(3);
    server.set_keep_alive_max_count(1000);
    server.new_task_queue = [] { return new ConnectionWorkers(8, 512); };
    // The library listens with a queue of 5 connections not yet taken: a burst of connections
    // (or a few that never speak, while the next ones arrive) would wait a second for the
    // client to try again. bind() gives the socket a deeper queue.
    server.set_socket_options([this](socket_t socket) {
        httplib::default_socket_options(socket);
        m_listeningSocket = socket;
    });

    // Only what is addressed to this server by its own loopback name is served: a page in a
    // browser reaches 127.0.0.1 under a name of its own (DNS rebinding) and sends that name.
    // No answer carries CORS headers, so no other origin may read one.
    server.set_pre_routing_handler(
        [this](const httplib::Request &request, httplib::Response &response) {
            if (isOwnHost(request.get_header_value("Host"))) {
                return httplib::Server::HandlerResponse::Unhandled;
            }
            sendError(response,
                      {421, "MISDIRECTED_REQUEST", "This server answers only its own address"});
            response.set_header("Connection", "close");
            return httplib::Server::HandlerResponse::Handled;
        });

    // Every failure becomes a failure body. A body is refused unparsed when it nests deeper than
    // anything of ours does, since the parser recurses once per level.
    const auto answer = [this](const httplib::Request &request, httplib::Response &response,
                               const auto &body) {
        try {
            if (Platform::JsonNesting::firstTooDeep(request.body)) {
                throw badRequest("The body nests deeper than " +
                                 std::to_string(Platform::JsonNesting::maximumDepth) + " levels");
            }
            sendJson(response, 200, body(request));
        } catch (const ApiError &error) {
            sendError(response, error);
        } catch (const Json::exception &) {
            sendError(response, badRequest("The body does not have the expected form"));
        } catch (const std::exception &error) {
            std::fprintf(stderr, "wheelwise-backend: %s %s failed: %s\n", request.method.c_str(),
                         request.path.c_str(), error.what());
            sendError(response, {500, "INTERNAL_ERROR", "The server failed"});
        }
    };
    // A call that only reads: on a connection of its own, beside any others.
    const auto reading = [this, answer](auto body) {
        return [this, answer, body](const httplib::Request &request, httplib::Response &response) {
            answer(request, response, [this, &body](const httplib::Request &each) {
                const ReaderPool::Lease lease = m_readers->lease();
                const CurrentDatabase current(*lease);
                return body(each);
            });
        };
    };
    // A call that writes: run by the writer, answered once its changes are durable.
    const auto writing = [this, answer](auto body) {
        return [this, answer, body](const httplib::Request &request, httplib::Response &response) {
            answer(request, response, [this, &body](const httplib::Request &each) {
                Json result;
                write([&](Database &) { result = body(each); });
                return result;
            });
        };
    };

    // The identity stand-in: the providers' side of a sign-in, which the app's consent windows
    // ask for a code (and a signed token) once the person approves.
    server.Post("/identity/v1/grants", [this, answer](const httplib::Request &request,
                                                      httplib::Response &response) {
        answer(request, response, [this](const httplib::Request &each) { return mintGrant(each); });
    });
    server.Post("/v1/login", writing([this](const httplib::Request &request) {
                    return login(parseBody(request));
                }));
    server.Post("/v1/authentications", writing([this](const httplib::Request &request) {
                    const Account account = requireAccount(request);
                    return addAuthentication(account, parseBody(request));
                }));
    server.Delete(R"(/v1/authentications/([^/]+))",
                  writing([this](const httplib::Request &request) {
                      const Account account = requireAccount(request);
                      return deleteAuthentication(account, request.matches[1]);
                  }));
    server.Post("/v1/logout",
                writing([this](const httplib::Request &request) { return logout(request); }));
    server.Delete("/v1/users/me", writing([this](const httplib::Request &request) {
                      return deleteAccount(requireAccount(request));
                  }));
    server.Get("/v1/decisions",
               reading([this](const httplib::Request &request) { return listDecisions(request); }));
    server.Post("/v1/decisions", writing([this](const httplib::Request &request) {
                    const Account account = requireAccount(request);
                    return createDecision(account, parseBody(request));
                }));
    server.Get(R"(/v1/decisions/([^/]+))", reading([this](const httplib::Request &request) {
                   return decisionDetail(request.matches[1], optionalAccount(request));
               }));
    server.Post(R"(/v1/decisions/([^/]+)/save)", writing([this](const httplib::Request &request) {
                    const Account account = requireAccount(request);
                    return saveDecision(account, request.matches[1]);
                }));
    server.Get(R"(/v1/admin/decisions/([^/]+))", reading([this](const httplib::Request &request) {
                   requireModerator(requireAccount(request));
                   return adminAction(request.matches[1], "detail", Json());
               }));
    server.Patch(R"(/v1/admin/decisions/([^/]+))", writing([this](const httplib::Request &request) {
                     requireModerator(requireAccount(request));
                     return adminAction(request.matches[1], "update", parseBody(request));
                 }));
    server.Patch(
        R"(/v1/admin/decisions/([^/]+)/(approve|reject|block|unblock|feature))",
        writing([this](const httplib::Request &request) {
            requireModerator(requireAccount(request));
            const std::string action = request.matches[2];
            const bool hasBody = action == "reject" || action == "block" || action == "feature";
            return adminAction(request.matches[1], action, hasBody ? parseBody(request) : Json());
        }));

    // Anything else, and a status without a body of its own, still answers a failure body.
    server.set_error_handler([](const httplib::Request &, httplib::Response &response) {
        if (!response.body.empty()) {
            return;
        }
        if (response.status == 404 || response.status == 405) {
            sendError(response, {404, "NOT_FOUND", "No such resource"});
        } else if (response.status == 413) {
            sendError(response, badRequest("The body is too large"));
        } else {
            sendError(response, {response.status, "BAD_REQUEST", "The request was refused"});
        }
    });
}

std::optional<BackendServer::Account>
BackendServer::optionalAccount(const httplib::Request &request) {
    if (!request.has_header("authorization")) {
        return std::nullopt;
    }
    const std::string digest = sha256(request.get_header_value("authorization"));
    const std::vector<SqlRow> rows = db().query(
        "SELECT accounts.id, accounts.region, COALESCE(sessions.last_used_at, sessions.created_at) "
        "FROM sessions JOIN accounts ON accounts.id = sessions.account_id "
        "WHERE sessions.token_digest = ?",
        {digest});
    if (rows.empty()) {
        return std::nullopt;
    }
    const double time = now();
    const double lifetime = m_options.sessionLifetimeSeconds;
    const double lastUse = rows[0].real(2);
    if (time - lastUse > lifetime) {
        // Ended like a signed-out session; the row goes at the next sign-in.
        return std::nullopt;
    }
    // The last use is kept to a tenth of the lifetime (at most a minute), so most reads write
    // nothing. It is a write of its own, which stands even when the request fails.
    if (time - lastUse > std::min(60.0, lifetime / 10)) {
        m_writer->post([digest, time](Database &database) {
            database.query("UPDATE sessions SET last_used_at = MAX(COALESCE(last_used_at, 0), ?) "
                           "WHERE token_digest = ?",
                           {time, digest});
        });
    }
    return Account{rows[0].text(0), rows[0].text(1)};
}

BackendServer::Account BackendServer::requireAccount(const httplib::Request &request) {
    std::optional<Account> account = optionalAccount(request);
    if (!account) {
        throw ApiError{401, "UNAUTHORIZED", "Sign in to continue"};
    }
    return *account;
}

void BackendServer::endExpiredSessions() {
    db().query("DELETE FROM sessions WHERE COALESCE(last_used_at, created_at) < ?",
               {now() - m_options.sessionLifetimeSeconds});
}

void BackendServer::requireModerator(const Account &account) {
    for (const SqlRow &row :
         db().query("SELECT type, subject FROM auths WHERE account_id = ?", {account.id})) {
        if (m_options.moderators.contains(Moderator{row.text(0), row.text(1)})) {
            return;
        }
    }
    throw ApiError{403, "FORBIDDEN", "This account may not moderate"};
}

std::string BackendServer::verifiedSubject(const Json &body, std::string &type,
                                           std::optional<std::string> &name) {
    type = requiredString(body, "auth_type");
    if (!contains(authTypes, type)) {
        throw badRequest("Unknown sign-in method");
    }
    const Json &authInfo = member(body, "auth_info");
    if (!authInfo.is_object() || !member(body, "device_info").is_object()) {
        throw badRequest("\"auth_info\" and \"device_info\" must be objects");
    }
    const auto text = [&authInfo](const char *key) {
        const Json &value = member(authInfo, key);
        if (!value.is_string() || value.get<std::string>().empty()) {
            throw unverified("The sign-in lacks its \"" + std::string(key) + "\"");
        }
        return value.get<std::string>();
    };

    const std::lock_guard lock(m_grantsMutex);
    if (type == "wechat" || type == "alipay") {
        Grant &grant = usableGrant(text("auth_code"), type);
        grant.used = true;
        name = grant.name;
        return grant.subject;
    }
    if (type == "google") {
        const Json claims = verifiedToken(text("id_token"), type);
        Grant &grant = usableGrant(claims.at("jti").get<std::string>(), type);
        if (claims.at("nonce") != grant.state || claims.at("sub") != grant.subject) {
            throw unverified("The token does not match its sign-in");
        }
        grant.used = true;
        name = grant.name;
        return grant.subject;
    }
    if (type == "apple") {
        // The code and the token come from one approval: the same subject and state.
        const Json claims = verifiedToken(text("id_token"), type);
        Grant &tokenGrant = usableGrant(claims.at("jti").get<std::string>(), type);
        Grant &codeGrant = usableGrant(text("auth_code"), type);
        if (claims.at("nonce") != tokenGrant.state || codeGrant.state != tokenGrant.state ||
            codeGrant.subject != tokenGrant.subject || claims.at("sub") != tokenGrant.subject ||
            text("user_id") != tokenGrant.subject) {
            throw unverified("The code and the token are not of one sign-in");
        }
        tokenGrant.used = true;
        codeGrant.used = true;
        name = tokenGrant.name;
        return tokenGrant.subject;
    }
    throw unverified("Sign-in with " + type + " is not available");
}

BackendServer::Json BackendServer::mintGrant(const httplib::Request &request) {
    // Only the app's own consent windows (and the tests) know the secret of this run.
    const std::string secret = request.get_header_value("X-Identity-Secret");
    if (secret.size() != m_identitySecret.size() ||
        CRYPTO_memcmp(secret.data(), m_identitySecret.data(), secret.size()) != 0) {
        throw unverified("The identity secret is missing or wrong");
    }
    const Json body = parseBody(request);
    const std::string provider = requiredString(body, "provider");
    if (provider != "wechat" && provider != "alipay" && provider != "apple" &&
        provider != "google") {
        throw badRequest("Unknown identity provider");
    }
    const auto bounded = [&body](const char *key) {
        std::string value = requiredString(body, key);
        if (value.empty() || value.size() > 200 || !ContentRules::isValidUtf8(value)) {
            throw badRequest(std::string("\"") + key + "\" must be 1 to 200 characters");
        }
        return value;
    };
    Grant grant{.provider = provider,
                .appID = bounded("app_id"),
                .subject = bounded("subject"),
                .name = optionalString(body, "name"),
                .state = bounded("state"),
                .expiresAt = now() + m_options.codeLifetimeSeconds};
    if (grant.name && (grant.name->size() > 200 || !ContentRules::isValidUtf8(*grant.name))) {
        throw badRequest("\"name\" must be at most 200 characters");
    }
    const std::lock_guard lock(m_grantsMutex);
    // Spent and expired grants are of no further use.
    std::erase_if(m_grants, [time = now()](const auto &entry) {
        return entry.second.used || entry.second.expiresAt < time;
    });
    if (m_grants.size() + 2 > maximumPendingGrants) {
        throw ApiError{429, "TOO_MANY_REQUESTS", "Too many sign-ins are waiting for their code"};
    }

    Json answer = Json::object();
    if (provider != "google") {
        const std::string code = randomHex(24);
        m_grants[code] = grant;
        answer["code"] = code;
    }
    if (provider == "apple" || provider == "google") {
        const std::string tokenID = randomHex(16);
        m_grants[tokenID] = grant;
        const double issued = std::floor(now());
        Json claims = Json::object();
        claims["iss"] = "wheelwise-identity-" + provider;
        claims["aud"] = grant.appID;
        claims["sub"] = grant.subject;
        claims["nonce"] = grant.state;
        claims["iat"] = static_cast<std::int64_t>(issued);
        claims["exp"] = static_cast<std::int64_t>(issued + m_options.codeLifetimeSeconds);
        claims["jti"] = tokenID;
        answer["id_token"] = signedToken(claims);
    }
    if (provider == "google") {
        // Opaque to the app and to this backend alike.
        answer["access_token"] = randomHex(24);
        answer["refresh_token"] = randomHex(24);
    }
    answer["expires_in"] = m_options.codeLifetimeSeconds;
    return answer;
}

std::string BackendServer::signedToken(const Json &claims) const {
    const std::string signingInput =
        base64url(R"({"alg":"HS256","typ":"JWT"})") + "." + base64url(claims.dump());
    return signingInput + "." + base64url(hmacSha256(m_signingKey, signingInput));
}

BackendServer::Json BackendServer::verifiedToken(const std::string &token,
                                                 const std::string &provider) const {
    const std::size_t firstDot = token.find('.');
    const std::size_t lastDot = token.rfind('.');
    if (firstDot == std::string::npos || firstDot == lastDot) {
        throw unverified("The token is not a signed token");
    }
    const std::string signingInput = token.substr(0, lastDot);
    const std::optional<std::string> signature = fromBase64url(token.substr(lastDot + 1));
    const std::string expected = hmacSha256(m_signingKey, signingInput);
    if (!signature || signature->size() != expected.size() ||
        CRYPTO_memcmp(signature->data(), expected.data(), expected.size()) != 0) {
        throw unverified("The token's signature does not verify");
    }
    const std::optional<std::string> payload =
        fromBase64url(token.substr(firstDot + 1, lastDot - firstDot - 1));
    Json claims;
    try {
        claims = Json::parse(payload.value_or(""));
    } catch (const Json::parse_error &) {
        throw unverified("The token's claims are not JSON");
    }
    const auto audience = m_options.audiences.find(provider);
    if (!claims.is_object() || claims.value("iss", "") != "wheelwise-identity-" + provider ||
        audience == m_options.audiences.end() || claims.value("aud", "") != audience->second) {
        throw unverified("The token was issued for another app");
    }
    if (!claims.contains("exp") || !claims["exp"].is_number() ||
        claims["exp"].get<double>() < now()) {
        throw unverified("The token has expired");
    }
    for (const char *key : {"sub", "nonce", "jti"}) {
        if (!claims.contains(key) || !claims[key].is_string() ||
            claims[key].get<std::string>().empty()) {
            throw unverified("The token lacks its claims");
        }
    }
    return claims;
}

BackendServer::Grant &BackendServer::usableGrant(const std::string &id,
                                                 const std::string &provider) {
    const auto found = m_grants.find(id);
    if (found == m_grants.end() || found->second.provider != provider) {
        throw unverified("The sign-in code is not one the provider issued");
    }
    Grant &grant = found->second;
    const auto audience = m_options.audiences.find(provider);
    if (audience == m_options.audiences.end() || grant.appID != audience->second) {
        throw unverified("The sign-in code was issued for another app");
    }
    if (grant.expiresAt < now()) {
        throw unverified("The sign-in code has expired");
    }
    if (grant.state.empty()) {
        throw unverified("The sign-in code belongs to no request");
    }
    if (grant.used) {
        throw unverified("The sign-in code was used already");
    }
    return grant;
}

BackendServer::Json BackendServer::authsOf(const std::string &accountID) {
    Json list = Json::array();
    for (const SqlRow &row : db().query("SELECT id, type, name, avatar FROM auths WHERE "
                                        "account_id = ? ORDER BY created_at, id",
                                        {accountID})) {
        Json auth = Json::object();
        auth["id"] = row.text(0);
        auth["type"] = row.text(1);
        setIfPresent(auth, "name", row.optionalText(2));
        setIfPresent(auth, "avatar", row.optionalText(3));
        list.push_back(auth);
    }
    return list;
}

BackendServer::Json BackendServer::userOf(const Account &account, const std::string &sessionID) {
    Json user = Json::object();
    user["id"] = account.id;
    user["session_id"] = sessionID;
    user["auth_list"] = authsOf(account.id);
    user["region"] = account.region;
    return user;
}

BackendServer::Json BackendServer::login(const Json &body) {
    std::string type;
    std::optional<std::string> name;
    const std::string subject = verifiedSubject(body, type, name);
    const double time = now();
    endExpiredSessions();

    Account account;
    const std::vector<SqlRow> found =
        db().query("SELECT accounts.id, accounts.region FROM auths JOIN accounts "
                   "ON accounts.id = auths.account_id WHERE auths.type = ? AND auths.subject = ?",
                   {type, subject});
    if (!found.empty()) {
        account = {found[0].text(0), found[0].text(1)};
    } else {
        account = {randomHex(12), m_options.region};
        db().query("INSERT INTO accounts (id, region, created_at) VALUES (?, ?, ?)",
                   {account.id, account.region, time});
        db().query("INSERT INTO auths (id, account_id, type, subject, name, created_at) "
                   "VALUES (?, ?, ?, ?, ?, ?)",
                   {randomHex(12), account.id, type, subject,
                    name ? SqlValue(*name) : SqlValue(nullptr), time});
    }
    const std::string sessionID = randomHex(32);
    db().query("INSERT INTO sessions (token_digest, account_id, created_at, last_used_at) "
               "VALUES (?, ?, ?, ?)",
               {sha256(sessionID), account.id, time, time});
    return userOf(account, sessionID);
}

BackendServer::Json BackendServer::addAuthentication(const Account &account, const Json &body) {
    std::string type;
    std::optional<std::string> name;
    const std::string subject = verifiedSubject(body, type, name);
    const std::vector<SqlRow> bound = db().query(
        "SELECT id, account_id FROM auths WHERE type = ? AND subject = ?", {type, subject});
    if (!bound.empty() && bound[0].text(1) != account.id) {
        throw ApiError{409, "AUTH_ALREADY_BOUND",
                       "This sign-in method is linked to another account"};
    }
    if (bound.empty()) {
        if (!db().query("SELECT id FROM auths WHERE account_id = ? AND type = ?",
                        {account.id, type})
                 .empty()) {
            throw badRequest("A sign-in method of this kind is linked already");
        }
        db().query("INSERT INTO auths (id, account_id, type, subject, name, created_at) "
                   "VALUES (?, ?, ?, ?, ?, ?)",
                   {randomHex(12), account.id, type, subject,
                    name ? SqlValue(*name) : SqlValue(nullptr), now()});
    }
    for (const Json &auth : authsOf(account.id)) {
        if (auth.at("type") == type) {
            return auth;
        }
    }
    throw std::runtime_error("The linked method is gone");
}

BackendServer::Json BackendServer::deleteAuthentication(const Account &account,
                                                        const std::string &type) {
    const std::vector<SqlRow> auths =
        db().query("SELECT id, type FROM auths WHERE account_id = ?", {account.id});
    const auto found = std::find_if(auths.begin(), auths.end(),
                                    [&type](const SqlRow &row) { return row.text(1) == type; });
    if (found == auths.end()) {
        throw ApiError{404, "NOT_FOUND", "No sign-in method of this kind is linked"};
    }
    if (auths.size() == 1) {
        throw ApiError{409, "AUTH_CANNOT_UNBOUND_LAST", "The only sign-in method stays linked"};
    }
    db().query("DELETE FROM auths WHERE id = ?", {found->text(0)});
    return Json::object();
}

BackendServer::Json BackendServer::logout(const httplib::Request &request) {
    requireAccount(request);
    db().query("DELETE FROM sessions WHERE token_digest = ?",
               {sha256(request.get_header_value("authorization"))});
    return Json::object();
}

BackendServer::Json BackendServer::deleteAccount(const Account &account) {
    db().query("DELETE FROM saves WHERE account_id = ?", {account.id});
    db().query("DELETE FROM decisions WHERE owner_id = ?", {account.id});
    db().query("DELETE FROM accounts WHERE id = ?", {account.id});
    return Json::object();
}

std::string BackendServer::shareLink(const std::string &id) const {
    return m_options.linkBase + "/decisions/" + id;
}

SqlRow BackendServer::decisionRow(const std::string &id) {
    std::vector<SqlRow> rows =
        db().query(std::string("SELECT ") + decisionColumns + " FROM decisions WHERE id = ?", {id});
    if (rows.empty()) {
        throw notFound();
    }
    return std::move(rows[0]);
}

BackendServer::Json BackendServer::detailOf(const SqlRow &row, bool isSaved, bool forModerator) {
    Json detail = Json::object();
    detail["id"] = row.text(cId);
    setIfPresent(detail, "icon", row.optionalText(cIcon));
    detail["name"] = row.text(cName);
    setIfPresent(detail, "description", row.optionalText(cDescription));
    detail["detail"] = Json::parse(row.text(cDetail));
    // Decisions stored by an earlier version kept the sharer's own id inside.
    if (detail["detail"].is_object()) {
        detail["detail"]["id"] = row.text(cId);
    }
    setIfPresent(detail, "language", row.optionalText(cLanguage));
    detail["state"] = row.text(cState);
    if (forModerator) {
        detail["version"] = row.integer(cVersion);
    }
    detail["is_featured"] = row.integer(cFeatured) != 0;
    detail["save_count"] = row.integer(cSaveCount);
    detail["like_count"] = row.integer(cLikeCount);
    detail["is_saved"] = isSaved;
    detail["is_liked"] = false;
    setDateIfPresent(detail, "published_at", row.optionalReal(cPublishedAt));
    detail["created_at"] = iso8601(row.real(cCreatedAt));
    detail["updated_at"] = iso8601(row.real(cUpdatedAt));
    detail["share_link"] = shareLink(row.text(cId));
    if (forModerator) {
        setDateIfPresent(detail, "rejected_at", row.optionalReal(cRejectedAt));
        setIfPresent(detail, "rejection_reason_code", row.optionalText(cRejectionCode));
        setIfPresent(detail, "rejection_reason_detail", row.optionalText(cRejectionDetail));
        setDateIfPresent(detail, "blocked_at", row.optionalReal(cBlockedAt));
        setIfPresent(detail, "block_reason_code", row.optionalText(cBlockCode));
        setIfPresent(detail, "block_reason_detail", row.optionalText(cBlockDetail));
    }
    return detail;
}

BackendServer::Json BackendServer::listDecisions(const httplib::Request &request) {
    std::string sql = std::string("SELECT ") + decisionColumns +
                      " FROM decisions WHERE state = 'published' AND blocked_at IS NULL";
    std::vector<SqlValue> parameters;
    if (request.has_param("featured")) {
        const std::string featured = request.get_param_value("featured");
        if (featured != "true" && featured != "false") {
            throw badRequest("\"featured\" is true or false");
        }
        sql += " AND is_featured = ?";
        parameters.emplace_back(std::int64_t(featured == "true" ? 1 : 0));
    }
    // Without a language the gallery is the English one.
    if (request.has_param("language")) {
        sql += " AND language = ?";
        parameters.emplace_back(request.get_param_value("language"));
    } else {
        sql += " AND (language IS NULL OR language = 'en' OR language LIKE 'en-%')";
    }
    const std::string sortBy =
        request.has_param("sort_by") ? request.get_param_value("sort_by") : "latest";
    if (sortBy == "popular") {
        sql += " ORDER BY save_count DESC, published_at DESC, id";
    } else if (sortBy == "latest") {
        sql += " ORDER BY published_at DESC, id";
    } else {
        throw badRequest("\"sort_by\" is popular or latest");
    }
    std::int64_t pageSize = defaultPageSize;
    if (request.has_param("page_size")) {
        const std::string text = request.get_param_value("page_size");
        if (text.empty() || text.size() > 4 ||
            text.find_first_not_of("0123456789") != std::string::npos) {
            throw badRequest("\"page_size\" is a number from 1 to 100");
        }
        pageSize = std::stoll(text);
    }
    if (pageSize < 1 || pageSize > maximumPageSize) {
        throw badRequest("\"page_size\" is a number from 1 to 100");
    }
    const std::int64_t offset =
        request.has_param("cursor") ? offsetOf(request.get_param_value("cursor")) : 0;
    sql += " LIMIT ? OFFSET ?";
    parameters.emplace_back(pageSize + 1);
    parameters.emplace_back(offset);

    const std::vector<SqlRow> rows = db().query(sql, parameters);
    const bool hasMore = static_cast<std::int64_t>(rows.size()) > pageSize;
    Json data = Json::array();
    for (std::size_t index = 0; index < rows.size() && static_cast<std::int64_t>(index) < pageSize;
         ++index) {
        const SqlRow &row = rows[index];
        const Json detail = Json::parse(row.text(cDetail));
        Json item = Json::object();
        item["id"] = row.text(cId);
        setIfPresent(item, "icon", row.optionalText(cIcon));
        item["name"] = row.text(cName);
        setIfPresent(item, "description", row.optionalText(cDescription));
        item["state"] = row.text(cState);
        item["is_featured"] = row.integer(cFeatured) != 0;
        item["option_count"] = detail.contains("options") ? detail["options"].size() : 0;
        item["save_count"] = row.integer(cSaveCount);
        item["like_count"] = row.integer(cLikeCount);
        setDateIfPresent(item, "published_at", row.optionalReal(cPublishedAt));
        item["created_at"] = iso8601(row.real(cCreatedAt));
        item["updated_at"] = iso8601(row.real(cUpdatedAt));
        item["share_link"] = shareLink(row.text(cId));
        data.push_back(item);
    }
    Json pagination = Json::object();
    if (hasMore) {
        pagination["next_cursor"] = cursorFor(offset + pageSize);
    }
    pagination["has_more"] = hasMore;
    pagination["page_size"] = pageSize;
    return Json{{"data", data}, {"pagination", pagination}};
}

BackendServer::Json BackendServer::createDecision(const Account &account, const Json &body) {
    const std::string shareType = requiredString(body, "share_type");
    if (shareType != "link" && shareType != "publication") {
        throw badRequest("\"share_type\" is link or publication");
    }
    Json decision = member(body, "zerezozu");
    if (!decision.is_object()) {
        throw badRequest("\"zerezozu\" must be a decision object");
    }
    requiredString(decision, "id");
    const std::string name = ContentRules::trimmed(requiredString(decision, "name"));
    if (name.empty()) {
        throw badRequest("The name is empty");
    }
    checkText(name, ContentRules::maximumNameLength, "name");
    const std::optional<std::string> icon = optionalString(decision, "icon");
    if (icon) {
        checkText(*icon, ContentRules::maximumIconLength, "icon");
    }
    const Json &options = member(decision, "options");
    if (!options.is_array()) {
        throw badRequest("\"options\" must be a list");
    }
    for (const Json &option : options) {
        checkText(requiredString(option, "name"), ContentRules::maximumNameLength, "option");
    }
    const std::optional<std::string> language = optionalString(decision, "language");
    // The client writes dates as seconds since 2001; replies carry ISO 8601 text.
    for (const char *key : {"created_at", "updated_at", "last_used_at"}) {
        const Json &value = member(decision, key);
        if (value.is_null()) {
            continue;
        }
        if (!value.is_number()) {
            throw badRequest(std::string("\"") + key + "\" must be a number");
        }
        const double date = value.get<double>();
        if (!(date >= earliestDate && date <= latestDate)) {
            throw badRequest(std::string("\"") + key + "\" is not a date of the years 1 to 9999");
        }
        decision[key] = iso8601(date + referenceDateSince1970);
    }
    decision["name"] = name;

    // The public decision and the decision inside it share one id, so that whoever holds the
    // decision shown (a preview) names the public one.
    const std::string id = randomHex(10);
    decision["id"] = id;
    const double time = now();
    db().query(
        "INSERT INTO decisions (id, owner_id, name, icon, detail, language, state, created_at, "
        "updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {id, account.id, name, icon ? SqlValue(*icon) : SqlValue(nullptr), decision.dump(),
         language ? SqlValue(*language) : SqlValue(nullptr),
         std::string(shareType == "link" ? "shared" : "pending"), time, time});
    return detailOf(decisionRow(id), false, false);
}

BackendServer::Json BackendServer::decisionDetail(const std::string &id,
                                                  const std::optional<Account> &account) {
    const SqlRow row = decisionRow(id);
    // A blocked decision is no longer public, not even by its link.
    if (!row.isNull(cBlockedAt)) {
        throw notFound();
    }
    const bool isSaved =
        account && !db().query("SELECT 1 FROM saves WHERE account_id = ? AND decision_id = ?",
                               {account->id, id})
                        .empty();
    return detailOf(row, isSaved, false);
}

BackendServer::Json BackendServer::saveDecision(const Account &account, const std::string &id) {
    const SqlRow row = decisionRow(id);
    if (!row.isNull(cBlockedAt)) {
        throw notFound();
    }
    db().query("INSERT OR IGNORE INTO saves (account_id, decision_id) VALUES (?, ?)",
               {account.id, id});
    if (db().changes() > 0) {
        db().query("UPDATE decisions SET save_count = save_count + 1 WHERE id = ?", {id});
    }
    return Json::object();
}

BackendServer::Json BackendServer::adminAction(const std::string &id, const std::string &action,
                                               const Json &body) {
    const SqlRow row = decisionRow(id);
    const double time = now();
    const std::string state = row.text(cState);

    const auto reasonDetail = [&body]() -> std::optional<std::string> {
        std::optional<std::string> detail = optionalString(body, "reason_detail");
        if (!detail) {
            return std::nullopt;
        }
        std::string text = ContentRules::trimmed(*detail);
        if (ContentRules::visibleLength(text) > ContentRules::maximumReasonDetailLength) {
            throw badRequest("The reason is longer than 1000 characters");
        }
        return text.empty() ? std::nullopt : std::optional<std::string>(text);
    };
    const auto optionalValue = [](const std::optional<std::string> &text) {
        return text ? SqlValue(*text) : SqlValue(nullptr);
    };

    if (action == "approve") {
        if (state != "pending" && state != "rejected") {
            throw badRequest("Only a pending or rejected decision can be approved");
        }
        db().query(
            "UPDATE decisions SET state = 'published', published_at = COALESCE(published_at, ?), "
            "rejected_at = NULL, rejection_reason_code = NULL, rejection_reason_detail = NULL, "
            "updated_at = ? WHERE id = ?",
            {time, time, id});
    } else if (action == "reject") {
        const std::string code = requiredString(body, "reason_code");
        if (!contains(rejectReasons, code)) {
            throw badRequest("Unknown reject reason");
        }
        if (state != "pending" && state != "published") {
            throw badRequest("Only a pending or published decision can be rejected");
        }
        db().query("UPDATE decisions SET state = 'rejected', rejected_at = ?, "
                   "rejection_reason_code = ?, rejection_reason_detail = ?, updated_at = ? "
                   "WHERE id = ?",
                   {time, code, optionalValue(reasonDetail()), time, id});
    } else if (action == "block") {
        const std::string code = requiredString(body, "reason_code");
        if (!contains(blockReasons, code)) {
            throw badRequest("Unknown block reason");
        }
        db().query("UPDATE decisions SET blocked_at = ?, block_reason_code = ?, "
                   "block_reason_detail = ?, updated_at = ? WHERE id = ?",
                   {time, code, optionalValue(reasonDetail()), time, id});
    } else if (action == "unblock") {
        db().query("UPDATE decisions SET blocked_at = NULL, block_reason_code = NULL, "
                   "block_reason_detail = NULL, updated_at = ? WHERE id = ?",
                   {time, id});
    } else if (action == "feature") {
        const Json &featured = member(body, "is_featured");
        if (!featured.is_boolean()) {
            throw badRequest("\"is_featured\" must be true or false");
        }
        db().query("UPDATE decisions SET is_featured = ?, updated_at = ? WHERE id = ?",
                   {std::int64_t(featured.get<bool>() ? 1 : 0), time, id});
    } else if (action == "update") {
        for (const char *key : {"name", "icon", "description"}) {
            if (!body.is_object() || !body.contains(key)) {
                throw badRequest(std::string("\"") + key + "\" is missing");
            }
        }
        const std::string name = ContentRules::trimmed(requiredString(body, "name"));
        if (name.empty()) {
            throw badRequest("The name is empty");
        }
        checkText(name, ContentRules::maximumNameLength, "name");
        std::optional<std::string> icon = optionalString(body, "icon");
        if (icon && icon->empty()) {
            icon.reset();
        }
        if (icon) {
            checkText(*icon, ContentRules::maximumIconLength, "icon");
        }
        const std::optional<std::string> description = optionalString(body, "description");
        if (description) {
            checkText(*description, ContentRules::maximumDescriptionLength, "description");
        }
        // The decision's own name and icon follow, so that a preview shows the moderated text.
        Json detail = Json::parse(row.text(cDetail));
        detail["name"] = name;
        if (icon) {
            detail["icon"] = *icon;
        } else {
            detail.erase("icon");
        }
        db().query(
            "UPDATE decisions SET name = ?, icon = ?, description = ?, detail = ?, "
            "version = version + 1, updated_at = ? WHERE id = ?",
            {name, optionalValue(icon), optionalValue(description), detail.dump(), time, id});
    }
    return detailOf(decisionRow(id), false, true);
}

} // namespace Backend
