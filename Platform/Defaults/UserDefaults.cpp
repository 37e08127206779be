#include "Platform/Defaults/UserDefaults.h"

#include "Platform/Defaults/DefaultsCoding.h"
#include "Platform/Defaults/FileLock.h"
#include "Platform/Defaults/PrivateFiles.h"
#include "Platform/Defaults/StorageLocations.h"
#include "Platform/Defaults/UntrustedFile.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <set>
#include <unistd.h>

namespace Platform {

namespace {

// Leaves room in a 255-byte file name for ".json.corrupt-<timestamp>-<n>" and the temporary
// file's ".<name>.json.tmp-XXXXXX".
constexpr std::size_t maximumNameLength = 200;

bool isPlainFileName(std::string_view name) {
    const auto allowed = [](char character) {
        return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
               (character >= '0' && character <= '9') || character == '.' || character == '-' ||
               character == '_';
    };
    return !name.empty() && name.size() <= maximumNameLength && name.front() != '.' &&
           std::all_of(name.begin(), name.end(), allowed);
}

struct ProblemHandlerSlot {
    std::mutex mutex;
    UserDefaults::ProblemHandler handler;
};

ProblemHandlerSlot &problemHandlerSlot() {
    static ProblemHandlerSlot slot;
    return slot;
}

void report(const DefaultsProblem &problem) {
    UserDefaults::ProblemHandler handler;
    {
        ProblemHandlerSlot &slot = problemHandlerSlot();
        const std::lock_guard lock(slot.mutex);
        handler = slot.handler;
    }
    if (handler) {
        handler(problem);
    }
}

struct SuiteContents {
    enum class State { read, missing, unreadable, failed };
    State state = State::missing;
    DefaultsValue::Map values;
    std::error_code error;
};

// Through UntrustedFile: a suite that is no regular file, or is larger than
// UntrustedFile::maximumStoreSize, fails and reads as empty; a writer then fails too, so it is
// never set aside or written over.
SuiteContents readSuite(const std::filesystem::path &file) {
    SuiteContents contents;
    UntrustedFile::Contents read = UntrustedFile::read(file, UntrustedFile::maximumStoreSize);
    switch (read.status) {
    case UntrustedFile::Contents::Status::missing:
        contents.state = SuiteContents::State::missing;
        contents.error = read.error;
        return contents;
    case UntrustedFile::Contents::Status::read:
        break;
    case UntrustedFile::Contents::Status::notRegularFile:
    case UntrustedFile::Contents::Status::tooLarge:
    case UntrustedFile::Contents::Status::failed:
        // Not the same as a file that does not parse: nothing is known about its contents,
        // so it must be neither read as empty by a writer nor set aside.
        contents.state = SuiteContents::State::failed;
        contents.error = read.error;
        return contents;
    }
    if (auto values = DefaultsCoding::decodeSuite(read.bytes)) {
        contents.state = SuiteContents::State::read;
        contents.values = std::move(*values);
    } else {
        contents.state = SuiteContents::State::unreadable;
    }
    return contents;
}

// Temporary files a writer killed before its rename left behind are removed at the first
// write of each suite in this process. Under the suite's lock, so no writer is at work.
void removeStaleTemporaryFilesOnce(const std::filesystem::path &file) {
    static std::mutex mutex;
    static std::set<std::filesystem::path> cleaned;
    {
        const std::lock_guard lock(mutex);
        if (!cleaned.insert(file).second) {
            return;
        }
    }
    PrivateFiles::removeStaleTemporaryFiles(file, std::chrono::seconds::zero());
}

// Whether a suite can live in the folder: it is there and readable, or it can be made on the
// first write. Opening a suite never creates anything, so a process that only reads (the
// extension) leaves the disk as it found it.
bool folderIsUsable(const std::filesystem::path &folder) {
    std::error_code error;
    if (std::filesystem::exists(folder, error)) {
        return std::filesystem::is_directory(folder, error) &&
               ::access(folder.c_str(), R_OK | X_OK) == 0;
    }
    for (std::filesystem::path ancestor = folder.parent_path(); !ancestor.empty();
         ancestor = ancestor.parent_path()) {
        if (std::filesystem::exists(ancestor, error)) {
            return std::filesystem::is_directory(ancestor, error) &&
                   ::access(ancestor.c_str(), W_OK | X_OK) == 0;
        }
        if (ancestor == ancestor.parent_path()) {
            break;
        }
    }
    return false;
}

// One read-modify-write under the suite's lock; problems are collected for the caller.
bool writeLocked(const std::filesystem::path &folder, const std::filesystem::path &file,
                 const std::string &lockName, std::string_view key,
                 std::optional<DefaultsValue> value, std::vector<DefaultsProblem> &problems) {
    const auto fail = [&](std::error_code error) {
        problems.push_back({DefaultsProblem::Kind::writeFailed, file, {}, error});
        return false;
    };

    // Somebody may have removed the folder since the suite was opened.
    if (const auto error = PrivateFiles::createFolders(folder)) {
        return fail(error);
    }
    std::error_code lockError;
    const auto lock = FileLock::exclusive(folder / lockName, lockError);
    if (!lock) {
        return fail(lockError);
    }

    removeStaleTemporaryFilesOnce(file);

    // Read under the lock, so that a key another process wrote meanwhile is kept.
    SuiteContents contents = readSuite(file);
    if (contents.state == SuiteContents::State::failed) {
        return fail(contents.error);
    }
    const bool startingFresh = contents.state == SuiteContents::State::unreadable;
    if (startingFresh && !value) {
        return true; // nothing to remove; the file stays as it is
    }

    const std::string keyText(key);
    if (value) {
        contents.values.insert_or_assign(keyText, std::move(*value));
    } else if (contents.values.erase(keyText) == 0) {
        return true; // the key was not there: nothing to write
    }
    const auto text = DefaultsCoding::encodeSuite(contents.values);
    if (!text) {
        return fail(std::make_error_code(std::errc::illegal_byte_sequence));
    }
    if (startingFresh) {
        // Keep what could not be read where a person can still recover it.
        std::filesystem::path setAsideAs;
        if (const auto error = PrivateFiles::setAside(file, setAsideAs)) {
            return fail(error);
        }
        problems.push_back({DefaultsProblem::Kind::unreadableFileSetAside, file, setAsideAs, {}});
    }
    if (const auto error = PrivateFiles::replaceAtomically(file, *text)) {
        return fail(error);
    }
    return true;
}

} // namespace

UserDefaults::UserDefaults(std::string name, std::filesystem::path folder)
    : m_name(std::move(name))
    , m_folder(std::move(folder))
    , m_file(m_folder / (m_name + ".json")) {}

UserDefaults UserDefaults::standard() {
    // A folder that cannot be made shows up as failing writes and empty reads.
    UserDefaults defaults(std::string(standardSuiteName), StorageLocations::preferencesFolder());
    PrivateFiles::createFolders(defaults.m_folder);
    return defaults;
}

std::optional<UserDefaults> UserDefaults::suite(std::string_view name) {
    if (!isPlainFileName(name)) {
        return std::nullopt;
    }
    const auto container = StorageLocations::appGroupContainer(name);
    std::filesystem::path folder =
        container ? *container / "Library" / "Preferences" : StorageLocations::preferencesFolder();
    if (!folderIsUsable(folder)) {
        return std::nullopt;
    }
    return UserDefaults(std::string(name), std::move(folder));
}

void UserDefaults::setProblemHandler(ProblemHandler handler) {
    ProblemHandlerSlot &slot = problemHandlerSlot();
    const std::lock_guard lock(slot.mutex);
    slot.handler = std::move(handler);
}

std::optional<DefaultsValue> UserDefaults::object(std::string_view key) const {
    SuiteContents contents = readSuite(m_file);
    const auto found = contents.values.find(std::string(key));
    if (found == contents.values.end()) {
        return std::nullopt;
    }
    return std::move(found->second);
}

std::optional<DefaultsValue::Bytes> UserDefaults::data(std::string_view key) const {
    const auto value = object(key);
    return value ? value->data() : std::nullopt;
}

std::optional<std::string> UserDefaults::string(std::string_view key) const {
    const auto value = object(key);
    return value ? value->string() : std::nullopt;
}

std::optional<double> UserDefaults::number(std::string_view key) const {
    const auto value = object(key);
    return value ? value->number() : std::nullopt;
}

std::optional<std::int64_t> UserDefaults::integer(std::string_view key) const {
    const auto value = object(key);
    return value ? value->integer() : std::nullopt;
}

std::optional<bool> UserDefaults::boolean(std::string_view key) const {
    const auto value = object(key);
    return value ? value->boolean() : std::nullopt;
}

std::optional<DefaultsValue::List> UserDefaults::array(std::string_view key) const {
    const auto value = object(key);
    return value ? value->list() : std::nullopt;
}

std::optional<DefaultsValue::Map> UserDefaults::dictionary(std::string_view key) const {
    const auto value = object(key);
    return value ? value->map() : std::nullopt;
}

std::vector<std::string> UserDefaults::keys() const {
    std::vector<std::string> keys;
    const SuiteContents contents = readSuite(m_file);
    for (const auto &entry : contents.values) {
        keys.push_back(entry.first);
    }
    return keys;
}

bool UserDefaults::set(std::string_view key, DefaultsValue value) {
    return write(key, std::move(value));
}

bool UserDefaults::remove(std::string_view key) {
    return write(key, std::nullopt);
}

bool UserDefaults::write(std::string_view key, std::optional<DefaultsValue> value) {
    std::vector<DefaultsProblem> problems;
    const bool written =
        writeLocked(m_folder, m_file, m_name + ".lock", key, std::move(value), problems);
    // Reported once the lock is released, so a handler may use the suite itself.
    for (const DefaultsProblem &problem : problems) {
        report(problem);
    }
    return written;
}

} // namespace Platform
