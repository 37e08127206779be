#include "Platform/Defaults/UserDefaults.h"

#include "Platform/Defaults/DefaultsCoding.h"
#include "Platform/Defaults/FileLock.h"
#include "Platform/Defaults/PrivateFiles.h"
#include "Platform/Defaults/StorageLocations.h"
#include "Platform/Defaults/UntrustedFile.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <random>
#include <set>
#include <type_traits>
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
    DefaultsCoding::SuiteFile suite;
    std::error_code error;
};

// A name for a new file beside the suite that no earlier one had.
std::string freshBesideFileName() {
    static std::mutex mutex;
    static std::mt19937_64 generator{std::random_device{}()};
    std::uint64_t number = 0;
    {
        const std::lock_guard lock(mutex);
        number = generator();
    }
    std::array<char, 17> text{};
    std::snprintf(text.data(), text.size(), "%016llx", static_cast<unsigned long long>(number));
    return std::string(text.data(), 16);
}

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
    if (auto suite = DefaultsCoding::decodeSuiteFile(read.bytes)) {
        contents.state = SuiteContents::State::read;
        contents.suite = std::move(*suite);
    } else {
        contents.state = SuiteContents::State::unreadable;
    }
    return contents;
}

// Temporary files a writer killed before its rename left behind are removed at the first
// write of each suite in this process, and so are files beside the suite that it no longer
// names (a writer killed between a new value's file and the suite's rename, or before it
// removed the file of the value it replaced). Under the suite's lock, so no writer is at work.
bool firstWriteInThisProcess(const std::filesystem::path &file) {
    static std::mutex mutex;
    static std::set<std::filesystem::path> cleaned;
    const std::lock_guard lock(mutex);
    return cleaned.insert(file).second;
}

void removeFilesTheSuiteDoesNotName(const std::filesystem::path &valuesFolder,
                                    const DefaultsCoding::SuiteFile &suite) {
    std::set<std::string> named;
    for (const auto &entry : suite.beside) {
        named.insert(entry.second);
    }
    std::error_code error;
    std::filesystem::directory_iterator entries(valuesFolder, error);
    if (error) {
        return;
    }
    for (const std::filesystem::directory_entry &entry : entries) {
        const std::string name = entry.path().filename().string();
        // A value's file, or the temporary file of its write: ".<name>.tmp-XXXXXX".
        const bool besideFile = DefaultsCoding::isBesideFileName(name);
        const bool temporaryFile = name.size() == 1 + 16 + 5 + 6 && name.front() == '.' &&
                                   DefaultsCoding::isBesideFileName(name.substr(1, 16)) &&
                                   name.compare(17, 5, ".tmp-") == 0;
        if ((besideFile && !named.contains(name)) || temporaryFile) {
            std::error_code ignored;
            if (entry.is_regular_file(ignored)) {
                std::filesystem::remove(entry.path(), ignored);
            }
        }
    }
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

// A value of this size or more is kept in a file of its own beside the suite, so that writing
// any other key never rewrites it, and writing it never rewrites the others.
constexpr std::size_t besideThreshold = 16 * 1024;

// The bytes a value holds, without copying them; none for any other kind.
const DefaultsValue::Bytes *bytesOf(const DefaultsValue &value) {
    return value.visit([](const auto &held) -> const DefaultsValue::Bytes * {
        if constexpr (std::is_same_v<std::decay_t<decltype(held)>, DefaultsValue::Bytes>) {
            return &held;
        } else {
            return nullptr;
        }
    });
}

bool belongsBeside(const DefaultsValue &value) {
    const DefaultsValue::Bytes *bytes = bytesOf(value);
    return bytes && bytes->size() >= besideThreshold;
}

std::string_view textOf(const DefaultsValue::Bytes &bytes) {
    return {reinterpret_cast<const char *>(bytes.data()), bytes.size()};
}

// One read-modify-write under the suite's lock; problems are collected for the caller.
// A large value of a key that is not yet beside the suite goes to a new file before the suite
// names it, and the file of the value it replaces goes once the suite no longer names that; a
// reader sees either.
bool writeLocked(const std::filesystem::path &folder, const std::filesystem::path &file,
                 const std::filesystem::path &valuesFolder, const std::string &lockName,
                 std::string_view key, std::optional<DefaultsValue> value,
                 std::vector<DefaultsProblem> &problems) {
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

    const bool firstWrite = firstWriteInThisProcess(file);
    if (firstWrite) {
        PrivateFiles::removeStaleTemporaryFiles(file, std::chrono::seconds::zero());
    }

    // Read under the lock, so that a key another process wrote meanwhile is kept.
    SuiteContents contents = readSuite(file);
    if (contents.state == SuiteContents::State::failed) {
        return fail(contents.error);
    }
    const bool startingFresh = contents.state == SuiteContents::State::unreadable;
    if (startingFresh && !value) {
        return true; // nothing to remove; the file stays as it is
    }
    if (firstWrite && contents.state == SuiteContents::State::read) {
        removeFilesTheSuiteDoesNotName(valuesFolder, contents.suite);
    }

    DefaultsCoding::SuiteFile &suite = contents.suite;
    const std::string keyText(key);

    // A large value whose key already lives beside the suite replaces its file in place: the
    // suite names the same file before and after and stays as it is, and a reader sees the old
    // bytes or the new ones whole. Not while values an earlier version kept inline wait to move.
    const DefaultsValue::Bytes *large = value && belongsBeside(*value) ? bytesOf(*value) : nullptr;
    if (const auto named = suite.beside.find(keyText);
        large && named != suite.beside.end() &&
        std::none_of(suite.values.begin(), suite.values.end(),
                     [](const auto &entry) { return belongsBeside(entry.second); })) {
        if (const auto error = PrivateFiles::createFolders(valuesFolder)) {
            return fail(error);
        }
        if (const auto error =
                PrivateFiles::replaceAtomically(valuesFolder / named->second, textOf(*large))) {
            return fail(error);
        }
        return true;
    }

    std::vector<std::string> noLongerNamed;
    if (const auto old = suite.beside.find(keyText); old != suite.beside.end()) {
        noLongerNamed.push_back(old->second);
        suite.beside.erase(old);
    } else if (suite.values.erase(keyText) == 0 && !value) {
        return true; // the key was not there: nothing to write
    }
    if (value) {
        suite.values.insert_or_assign(keyText, std::move(*value));
    }

    // Large values move beside the suite: the one being written, and once any written inline
    // by a version that kept everything in the suite file.
    std::vector<std::string> written;
    const auto removeWritten = [&] {
        for (const std::string &name : written) {
            std::error_code ignored;
            std::filesystem::remove(valuesFolder / name, ignored);
        }
    };
    for (auto entry = suite.values.begin(); entry != suite.values.end();) {
        if (!belongsBeside(entry->second)) {
            ++entry;
            continue;
        }
        if (const auto error = PrivateFiles::createFolders(valuesFolder)) {
            removeWritten();
            return fail(error);
        }
        const std::string name = freshBesideFileName();
        if (const auto error = PrivateFiles::replaceAtomically(valuesFolder / name,
                                                               textOf(*bytesOf(entry->second)))) {
            removeWritten();
            return fail(error);
        }
        written.push_back(name);
        suite.beside.emplace(entry->first, name);
        entry = suite.values.erase(entry);
    }

    const auto text = DefaultsCoding::encodeSuiteFile(suite);
    if (!text) {
        removeWritten();
        return fail(std::make_error_code(std::errc::illegal_byte_sequence));
    }
    if (startingFresh) {
        // Keep what could not be read where a person can still recover it.
        std::filesystem::path setAsideAs;
        if (const auto error = PrivateFiles::setAside(file, setAsideAs)) {
            removeWritten();
            return fail(error);
        }
        problems.push_back({DefaultsProblem::Kind::unreadableFileSetAside, file, setAsideAs, {}});
    }
    if (const auto error = PrivateFiles::replaceAtomically(file, *text)) {
        removeWritten();
        return fail(error);
    }
    for (const std::string &name : noLongerNamed) {
        std::error_code ignored;
        std::filesystem::remove(valuesFolder / name, ignored);
    }
    return true;
}

// Finds one key: a value in the suite goes to `inSuite`, a file beside the suite to `beside`,
// which reads it and gives the UntrustedFile::Status of that read. A writer may replace that
// file between the two reads; the suite is then read again.
template<class Result, class InSuite, class Beside>
std::optional<Result> lookUp(const std::filesystem::path &file,
                             const std::filesystem::path &valuesFolder, std::string_view key,
                             InSuite inSuite, Beside beside) {
    constexpr int attempts = 3;
    const std::string keyText(key);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        SuiteContents contents = readSuite(file);
        if (const auto found = contents.suite.values.find(keyText);
            found != contents.suite.values.end()) {
            return inSuite(std::move(found->second));
        }
        const auto named = contents.suite.beside.find(keyText);
        if (named == contents.suite.beside.end()) {
            return std::nullopt;
        }
        std::optional<Result> result;
        const UntrustedFile::Status status = beside(valuesFolder / named->second, result);
        if (status != UntrustedFile::Status::missing) {
            return result;
        }
    }
    return std::nullopt;
}

// The value of one key: from the suite, or from its file beside the suite.
std::optional<DefaultsValue> readValue(const std::filesystem::path &file,
                                       const std::filesystem::path &valuesFolder,
                                       std::string_view key) {
    return lookUp<DefaultsValue>(
        file, valuesFolder, key,
        [](DefaultsValue value) { return std::optional(std::move(value)); },
        [](const std::filesystem::path &path, std::optional<DefaultsValue> &result) {
            UntrustedFile::ByteContents read =
                UntrustedFile::readBytes(path, UntrustedFile::maximumStoreSize);
            if (read.status == UntrustedFile::Status::read) {
                result = DefaultsValue(std::move(read.bytes));
            }
            return read.status;
        });
}

} // namespace

UserDefaults::UserDefaults(std::string name, std::filesystem::path folder)
    : m_name(std::move(name))
    , m_folder(std::move(folder))
    , m_file(m_folder / (m_name + ".json"))
    , m_valuesFolder(m_folder / (m_name + ".values")) {}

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
    return readValue(m_file, m_valuesFolder, key);
}

std::optional<DefaultsValue::Bytes> UserDefaults::data(std::string_view key) const {
    std::optional<DefaultsValue> value = object(key);
    return value ? std::move(*value).data() : std::nullopt;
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

bool UserDefaults::readData(std::string_view key,
                            const std::function<void(std::string_view)> &piece) const {
    const std::optional<bool> read = lookUp<bool>(
        m_file, m_valuesFolder, key,
        [&piece](const DefaultsValue &value) {
            const DefaultsValue::Bytes *bytes = bytesOf(value);
            if (bytes) {
                piece(textOf(*bytes));
            }
            return std::optional<bool>(bytes != nullptr);
        },
        [&piece](const std::filesystem::path &path, std::optional<bool> &result) {
            const UntrustedFile::Outcome outcome =
                UntrustedFile::readPieces(path, UntrustedFile::maximumStoreSize, piece);
            result = outcome.status == UntrustedFile::Status::read;
            return outcome.status;
        });
    return read.value_or(false);
}

std::vector<std::string> UserDefaults::keys() const {
    std::vector<std::string> keys;
    const SuiteContents contents = readSuite(m_file);
    for (const auto &entry : contents.suite.values) {
        keys.push_back(entry.first);
    }
    for (const auto &entry : contents.suite.beside) {
        keys.push_back(entry.first);
    }
    std::sort(keys.begin(), keys.end());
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
    const bool written = writeLocked(m_folder, m_file, m_valuesFolder, m_name + ".lock", key,
                                     std::move(value), problems);
    // Reported once the lock is released, so a handler may use the suite itself.
    for (const DefaultsProblem &problem : problems) {
        report(problem);
    }
    return written;
}

} // namespace Platform
