/*
 * Opens the history store on disk and builds the context on top of it. The folder comes first,
 * then the file with its private mode, then the database and its schema. If the store turns out to
 * be unreadable, it is renamed away and the same opening steps run once more on a fresh file;
 * other failures go to the caller.
 */
#include "Zerezozu/Domain/Managers/History/HistoryContainer.h"

#include "Platform/Defaults/PrivateFiles.h"
#include "Zerezozu/Domain/Managers/History/HistorySchema.h"
#include "Zerezozu/Domain/Managers/History/HistoryStoreError.h"
#include "Zerezozu/Domain/Managers/History/SqliteDatabase.h"
#include "Zerezozu/Domain/Utilities/Log.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The store holds the user's results: only the user may read it. SQLite gives its journal the
// same mode.
void createPrivateFile(const std::filesystem::path &file) {
    // Without O_TRUNC an existing store keeps its content. The mode given here counts only for a
    // new file, so the fchmod below applies it to an existing one too.
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        throw HistoryStoreError("create " + file.string() + ": " + std::strerror(errno));
    }
    ::fchmod(descriptor, 0600);
    ::close(descriptor);
}

// Moves the unreadable store, with a journal it may have, out of the way under a free name.
std::filesystem::path setAside(const std::filesystem::path &file) {
    const std::optional<std::filesystem::path> name = Platform::PrivateFiles::setAsideName(file);
    if (!name) {
        throw HistoryStoreError("set aside " + file.string() + ": no free name");
    }
    const std::filesystem::path &target = *name;
    if (::rename(file.c_str(), target.c_str()) != 0) {
        throw HistoryStoreError("set aside " + file.string() + ": " + std::strerror(errno));
    }
    // The journal must move along: SQLite finds a rollback journal by the store's name and could
    // otherwise play the old one into the new store.
    const std::filesystem::path journal = file.string() + "-journal";
    std::error_code ignored;
    if (std::filesystem::exists(std::filesystem::symlink_status(journal, ignored))) {
        ::rename(journal.c_str(), (target.string() + "-journal").c_str());
    }
    return target;
}

// The file is made before SQLite opens it, so that it has its private mode before any record is
// written.
std::unique_ptr<SqliteDatabase> openStore(const std::filesystem::path &file) {
    createPrivateFile(file);
    auto database = std::make_unique<SqliteDatabase>(file);
    HistorySchema::prepare(*database);
    return database;
}

} // namespace

HistoryContainer::HistoryContainer(HistoryConfiguration configuration)
    : m_configuration(std::move(configuration)) {
    // Refers to the member, because the parameter has already been moved from.
    const std::filesystem::path &file = m_configuration.storeFile;
    if (const std::error_code error = Platform::PrivateFiles::createFolders(file.parent_path())) {
        throw HistoryStoreError("create " + file.parent_path().string() + ": " + error.message());
    }
    try {
        m_database = openStore(file);
    } catch (const HistoryStoreError &error) {
        if (!error.isUnreadableStore()) {
            throw;
        }
        // The failed database object was destroyed when openStore threw, so it no longer exists
        // when the file is renamed.
        const std::filesystem::path setAsideAs = setAside(file);
        Log::warn("The history store did not read (" + std::string(error.what()) +
                  "); set it aside as " + setAsideAs.string() + " and started a new one");
        // A second failure is not caught here and ends the construction.
        m_database = openStore(file);
    }
    m_mainContext = std::make_unique<HistoryContext>(*m_database);
}

// Defined here, where SqliteDatabase is a complete type. Members go in reverse order, so the
// context goes before the database it refers to.
HistoryContainer::~HistoryContainer() = default;
