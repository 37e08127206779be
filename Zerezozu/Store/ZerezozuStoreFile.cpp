/*
 * Reads, replaces and sets aside one file at a fixed path, reporting failed system calls as error
 * codes instead of exceptions. Reading loads the whole file and tells a missing file from an
 * unreadable one. Writing makes the folder first and leaves the replacement to PrivateFiles.
 * Setting aside moves the file to a timestamped name, trying numbered variants while names are
 * taken. The object holds only its path, so the calls share no state but the file itself.
 */
#include "Zerezozu/Store/ZerezozuStoreFile.h"

#include "Platform/Defaults/PrivateFiles.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Call this right after the failing call, before anything else can change errno.
std::error_code lastError() {
    return {errno, std::generic_category()};
}

// Renames without ever replacing what is at `to`: EEXIST when something is there.
std::error_code renameNoReplace(const std::filesystem::path &from,
                                const std::filesystem::path &to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return {};
    }
    // EINVAL means the file system does not support the flag, ENOSYS that the kernel lacks the
    // call. Any other error is a real answer, EEXIST included.
    if (errno != EINVAL && errno != ENOSYS) {
        return lastError();
    }
    // A file system without the flag: a hard link fails just as well when the name is taken.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return lastError();
    }
    // After the link both names lead to the same file, and this drops the old one. If it fails,
    // both names remain and the caller gets the error.
    if (::unlink(from.c_str()) != 0) {
        return lastError();
    }
    return {};
}

} // namespace

ZerezozuStoreFile::ZerezozuStoreFile(std::filesystem::path path)
    : m_path(std::move(path)) {}

ZerezozuStoreFile::Contents ZerezozuStoreFile::read() const {
    Contents contents;
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Also set for a missing file, so check the status to tell a first launch from a failure.
        contents.error = lastError();
        contents.status =
            errno == ENOENT ? Contents::Status::missing : Contents::Status::unreadable;
        return contents;
    }
    struct stat status {};
    // The size only saves reallocations. The loop reads to the end whatever fstat said, so its
    // failure is harmless.
    if (::fstat(fd, &status) == 0 && status.st_size > 0) {
        contents.bytes.reserve(static_cast<std::size_t>(status.st_size));
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            contents.error = lastError();
            contents.status = Contents::Status::unreadable;
            // Drops what was read so far, so a part of the file cannot be taken for the whole.
            contents.bytes.clear();
            ::close(fd);
            return contents;
        }
        contents.bytes.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    contents.status = Contents::Status::read;
    return contents;
}

std::error_code ZerezozuStoreFile::write(std::string_view bytes) const {
    if (const std::error_code error = Platform::PrivateFiles::createFolders(m_path.parent_path())) {
        return error;
    }
    return Platform::PrivateFiles::replaceAtomically(m_path, bytes);
}

std::optional<std::filesystem::path>
ZerezozuStoreFile::setAside(std::chrono::system_clock::time_point now,
                            std::error_code &error) const {
    error.clear();
    const std::string base = m_path.filename().string() + ".unreadable-" + compactUtcTime(now);
    // The stamp counts whole seconds, so two calls within one second want the same name. The first
    // attempt uses the plain name, the second adds "-2", and the last adds "-100"; if all are
    // taken the result is a file_exists error.
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::string name = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        const std::filesystem::path target = m_path.parent_path() / name;
        const std::error_code renameError = renameNoReplace(m_path, target);
        if (!renameError) {
            return target;
        }
        if (renameError == std::errc::no_such_file_or_directory) {
            return std::nullopt; // gone already: nothing left to protect
        }
        if (renameError != std::errc::file_exists) {
            error = renameError;
            return std::nullopt;
        }
    }
    error = std::make_error_code(std::errc::file_exists);
    return std::nullopt;
}

// Fractions of a second are dropped. The text has no colons or spaces, which suits a file name.
std::string ZerezozuStoreFile::compactUtcTime(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}
