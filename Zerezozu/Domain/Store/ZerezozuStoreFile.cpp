/*
 * Reads one file up to a size limit, replaces its content, and moves it out of the way under a
 * name that carries the time. Reading and replacing are handed to the platform helpers; setting
 * aside is done here, with a rename that fails when the name is taken and numbered names tried in
 * turn. setAside() and setAsideName() both take their names from setAsideCandidate(), so for one
 * time they go through the same sequence. The object holds nothing but the path, so no call
 * depends on an earlier one.
 */
#include "Zerezozu/Domain/Store/ZerezozuStoreFile.h"

#include "Platform/Defaults/PrivateFiles.h"
#include "Platform/Defaults/UntrustedFile.h"
#include "ZerezozuCore/SessionIndex.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

// To be called straight after the failed system call, before another call can change errno.
std::error_code lastError() {
    return {errno, std::generic_category()};
}

// Renames without ever replacing what is at `to`: EEXIST when something is there.
std::error_code renameNoReplace(const std::filesystem::path &from,
                                const std::filesystem::path &to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return {};
    }
    // These two codes are what the call gives when the file system or the kernel does not support
    // it, so only they lead to the fallback. EEXIST is returned from here.
    if (errno != EINVAL && errno != ENOSYS) {
        return lastError();
    }
    // A file system without the flag: a hard link fails just as well when the name is taken.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return lastError();
    }
    // The content has both names until this call, so it is never without one.
    if (::unlink(from.c_str()) != 0) {
        return lastError();
    }
    return {};
}

} // namespace

ZerezozuStoreFile::Fingerprint ZerezozuStoreFile::Fingerprint::of(std::string_view bytes) {
    return {bytes.size(), ZerezozuCore::SessionIndex::hashOf(bytes)};
}

ZerezozuStoreFile::ZerezozuStoreFile(std::filesystem::path path)
    : m_path(std::move(path)) {}

ZerezozuStoreFile::Contents ZerezozuStoreFile::read() const {
    using Platform::UntrustedFile::Contents;
    Contents read = Platform::UntrustedFile::read(m_path, maximumSize);
    ZerezozuStoreFile::Contents contents;
    contents.error = read.error;
    switch (read.status) {
    case Contents::Status::read:
        contents.status = ZerezozuStoreFile::Contents::Status::read;
        contents.bytes = std::move(read.bytes);
        break;
    case Contents::Status::missing:
        contents.status = ZerezozuStoreFile::Contents::Status::missing;
        break;
    case Contents::Status::tooLarge:
        contents.status = ZerezozuStoreFile::Contents::Status::tooLarge;
        break;
    // A folder or a pipe ends up the same as a failed read: something is there, but its content is
    // not known.
    case Contents::Status::notRegularFile:
    case Contents::Status::failed:
        contents.status = ZerezozuStoreFile::Contents::Status::unreadable;
        break;
    }
    return contents;
}

std::error_code ZerezozuStoreFile::write(std::string_view bytes) const {
    // A store file that is a symbolic link stays one: the file it points at is replaced.
    std::filesystem::path target;
    if (const std::error_code error = Platform::PrivateFiles::resolveLinks(m_path, target)) {
        return error;
    }
    if (const std::error_code error = Platform::PrivateFiles::createFolders(target.parent_path())) {
        return error;
    }
    return Platform::PrivateFiles::replaceAtomically(target, bytes);
}

std::size_t ZerezozuStoreFile::removeStaleTemporaryFiles() const {
    std::filesystem::path target;
    std::size_t removed =
        Platform::PrivateFiles::removeStaleTemporaryFiles(m_path, staleTemporaryFileAge);
    // The second sweep runs only when links lead to another path, so a plain file's folder is not
    // swept twice. When the links cannot be resolved, the first sweep is all that is done.
    if (!Platform::PrivateFiles::resolveLinks(m_path, target) && target != m_path) {
        removed += Platform::PrivateFiles::removeStaleTemporaryFiles(target, staleTemporaryFileAge);
    }
    return removed;
}

std::filesystem::path
ZerezozuStoreFile::setAsideCandidate(std::chrono::system_clock::time_point now, int attempt) const {
    // The time is exact to the second, so two files set aside within one second want the same
    // name. Attempt 1 has no number, attempt 2 adds "-2", and the last one adds "-100".
    const std::string base = m_path.filename().string() + ".unreadable-" + compactUtcTime(now);
    return m_path.parent_path() / (attempt == 1 ? base : base + "-" + std::to_string(attempt));
}

std::optional<std::filesystem::path>
ZerezozuStoreFile::setAsideName(std::chrono::system_clock::time_point now) const {
    for (int attempt = 1; attempt <= maximumSetAsideAttempts; ++attempt) {
        const std::filesystem::path candidate = setAsideCandidate(now, attempt);
        std::error_code error;
        // Looks at the entry itself without following links, so a link that points nowhere counts
        // as taken, just as it does for the rename.
        if (std::filesystem::symlink_status(candidate, error).type() ==
            std::filesystem::file_type::not_found) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path>
ZerezozuStoreFile::setAside(std::chrono::system_clock::time_point now,
                            std::error_code &error) const {
    error.clear();
    for (int attempt = 1; attempt <= maximumSetAsideAttempts; ++attempt) {
        const std::filesystem::path target = setAsideCandidate(now, attempt);
        // The rename itself tests the name, so nothing can take it between a check and the move.
        const std::error_code renameError = renameNoReplace(m_path, target);
        if (!renameError) {
            return target;
        }
        if (renameError == std::errc::no_such_file_or_directory) {
            return std::nullopt; // gone already: nothing left to protect
        }
        // Only a taken name is worth another number; any other failure ends the search and is
        // reported.
        if (renameError != std::errc::file_exists) {
            error = renameError;
            return std::nullopt;
        }
    }
    error = std::make_error_code(std::errc::file_exists);
    return std::nullopt;
}

std::string ZerezozuStoreFile::compactUtcTime(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    // Filled by gmtime_r, as gmtime would share one static result between threads.
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    // A four-digit year gives 16 characters and the terminator, well within the buffer.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}
