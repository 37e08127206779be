#include "BackendServer.h"

#include "Accounts.h"
#include "Database.h"
#include "Decisions.h"
#include "HttpPlumbing.h"
#include "IdentityStandIn.h"
#include "Moderation.h"

#include <cerrno>
#include <stdexcept>
#include <sys/stat.h>
#include <vector>

namespace Backend {

namespace {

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

} // namespace

BackendServer::BackendServer(ServerOptions options)
    : m_options(std::move(options)) {
    const std::filesystem::path file = m_options.dataFolder / "wheelwise-backend.sqlite";
    makeDataFolder(m_options.dataFolder, file);
    m_writer = std::make_unique<Writer>(file);
    m_writer->run([](Database &database) {
        createSchema(database);
        Decisions::seedIfNew(database);
    });
    m_readers = std::make_unique<ReaderPool>(file, 16);
    m_identity = std::make_unique<IdentityStandIn>(m_options);
    m_accounts = std::make_unique<Accounts>(m_options, *m_identity, *m_writer);
    m_decisions = std::make_unique<Decisions>(m_options, *m_accounts);
    m_moderation = std::make_unique<Moderation>(m_options, *m_accounts, *m_decisions);
    routes();
}

BackendServer::~BackendServer() = default;

int BackendServer::bind(int port) {
    m_port = m_connections->bind(port);
    if (m_options.linkBase.empty()) {
        m_options.linkBase = "http://127.0.0.1:" + std::to_string(m_port);
    }
    return m_port;
}

bool BackendServer::listen() {
    const bool served = m_connections->run();
    // Requests taken before the stop are answered into connections that no longer send, but
    // they still run to their end before anything they use goes.
    m_routes->finish();
    return served;
}

void BackendServer::stop() {
    m_connections->stop();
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

void BackendServer::routes() {
    const std::string decision = R"(/v1/decisions/([^/]+))";
    const std::string moderated = R"(/v1/admin/decisions/([^/]+))";
    IdentityStandIn &identity = *m_identity;
    Accounts &accounts = *m_accounts;
    Decisions &decisions = *m_decisions;
    Moderation &moderation = *m_moderation;
    const std::vector<Route> table{
        // The identity stand-in: the providers' side of a sign-in, which the app's consent
        // windows ask for a code (and a signed token) once the person approves.
        {Method::post, "/identity/v1/grants", Access::none,
         handledBy(identity, &IdentityStandIn::mintGrant)},

        {Method::post, "/v1/login", Access::writing, handledBy(accounts, &Accounts::login)},
        {Method::post, "/v1/authentications", Access::writing,
         handledBy(accounts, &Accounts::addAuthentication)},
        {Method::del, R"(/v1/authentications/([^/]+))", Access::writing,
         handledBy(accounts, &Accounts::deleteAuthentication)},
        {Method::post, "/v1/logout", Access::writing, handledBy(accounts, &Accounts::logout)},
        {Method::del, "/v1/users/me", Access::writing,
         handledBy(accounts, &Accounts::deleteAccount)},

        {Method::get, "/v1/decisions", Access::reading,
         handledBy(decisions, &Decisions::listDecisions)},
        // A decision of many options, each with its name.
        {Method::post, "/v1/decisions", Access::writing,
         handledBy(decisions, &Decisions::createDecision), 1024 * 1024},
        {Method::get, decision, Access::reading, handledBy(decisions, &Decisions::decisionDetail)},
        {Method::post, decision + "/save", Access::writing,
         handledBy(decisions, &Decisions::saveDecision)},

        {Method::get, moderated, Access::reading, handledBy(moderation, &Moderation::decision)},
        {Method::patch, moderated, Access::writing, handledBy(moderation, &Moderation::edit)},
        {Method::patch, moderated + "/" + Moderation::actionPattern(), Access::writing,
         handledBy(moderation, &Moderation::act)},
    };
    m_routes = std::make_unique<RouteService>(table, *m_writer, *m_readers, m_port);
    m_connections = std::make_unique<HttpConnections>(*m_routes);
}

} // namespace Backend
