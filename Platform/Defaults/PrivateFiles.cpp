/*
 * Writes whole files so that other processes see either the old state or the complete new one.
 * Both writers fill and sync a locked temporary file beside the target, then give it the target's
 * name, by rename to replace or by link to create, and sync the folder last. The flock taken while
 * writing is what the clean-up of leftovers tests before it deletes. The remaining functions
 * create private folders, follow symbolic links and move a file to a free name.
 */
#include "Platform/Defaults/PrivateFiles.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform::PrivateFiles {

namespace {

// Call it straight after the failing call, before another one can change errno.
std::error_code lastError() {
    return {errno, std::generic_category()};
}

// One write() may take only part of the bytes, so the view shrinks by what was written until it is
// empty. A signal that interrupts the call before anything is written just repeats it.
std::error_code writeAll(int descriptor, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(descriptor, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return lastError();
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// Syncing a file does not make its directory entry durable; that takes a sync of the folder
// itself.
std::error_code syncFolder(const std::filesystem::path &folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return lastError();
    }
    std::error_code error;
    // EINVAL: the file system cannot sync folders; the rename is then as durable as it gets.
    if (::fsync(descriptor) != 0 && errno != EINVAL) {
        error = lastError();
    }
    ::close(descriptor);
    return error;
}

} // namespace

std::error_code createFolders(const std::filesystem::path &folder) {
    if (folder.empty()) {
        return std::make_error_code(std::errc::invalid_argument);
    }
    std::filesystem::path current;
    // Works from the root down: for /a/b it tries /, /a and /a/b, and a component that exists
    // answers EEXIST and is passed over.
    for (const auto &component : folder.lexically_normal()) {
        current /= component;
        if (::mkdir(current.c_str(), 0700) == 0) {
            // The umask may have taken bits away; a private folder wants exactly these.
            ::chmod(current.c_str(), 0700);
        } else if (errno != EEXIST) {
            return lastError();
        }
    }
    // EEXIST is also the answer when a plain file has the name, so the end result is checked here.
    // stat() follows links, so a link to a folder counts as one.
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
        return lastError();
    }
    if (!S_ISDIR(status.st_mode)) {
        return std::make_error_code(std::errc::not_a_directory);
    }
    return {};
}

namespace {

// Writes `contents` into a new temporary file beside `file` (mode 0600, synced), whose name
// `temporary` then holds, for the caller to move into place.
std::error_code writeTemporary(const std::filesystem::path &folder,
                               const std::filesystem::path &file, std::string_view contents,
                               std::string &temporary) {
    // It has to be in the target's folder because rename() and link() work only within one file
    // system. mkostemp() overwrites the six X in place, so afterwards the string holds the real
    // name.
    temporary = (folder / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
    // mkostemp creates the file with mode 0600.
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        return lastError();
    }
    // Tells removeStaleTemporaryFiles() that the file is being written. Nobody else knows the
    // name yet, so the lock is free.
    ::flock(descriptor, LOCK_EX | LOCK_NB);
    std::error_code error = writeAll(descriptor, contents);
    // The bytes must reach the disk before the file gets its final name, or a crash could leave
    // that name on incomplete contents.
    if (!error && ::fsync(descriptor) != 0) {
        error = lastError();
    }
    // An error from close() counts only when nothing failed earlier, so the caller gets the first
    // cause.
    if (::close(descriptor) != 0 && !error) {
        error = lastError();
    }
    if (error) {
        ::unlink(temporary.c_str());
    }
    return error;
}

// A bare name such as "a.json" has an empty parent, which open() and opendir() would refuse; "."
// stands for the current folder.
std::filesystem::path folderOf(const std::filesystem::path &file) {
    return file.parent_path().empty() ? "." : file.parent_path();
}

} // namespace

std::error_code replaceAtomically(const std::filesystem::path &file, std::string_view contents) {
    const std::filesystem::path folder = folderOf(file);
    std::string temporary;
    if (std::error_code error = writeTemporary(folder, file, contents, temporary)) {
        return error;
    }
    // Until this succeeds the old file is untouched, and a failure removes the temporary file.
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const std::error_code error = lastError();
        ::unlink(temporary.c_str());
        return error;
    }
    // An error from here comes after the rename, so `file` already has the new contents although
    // the call reports a failure.
    return syncFolder(folder);
}

std::error_code createAtomically(const std::filesystem::path &file, std::string_view contents) {
    const std::filesystem::path folder = folderOf(file);
    std::string temporary;
    if (std::error_code error = writeTemporary(folder, file, contents, temporary)) {
        return error;
    }
    // link() never replaces: of writers racing for one name exactly one succeeds, and readers
    // see the whole file or none.
    const std::error_code error =
        ::link(temporary.c_str(), file.c_str()) == 0 ? std::error_code() : lastError();
    ::unlink(temporary.c_str());
    // The link and the temporary name refer to the same file, so dropping the temporary one leaves
    // `file` complete. Only a new name needs the folder synced.
    return error ? error : syncFolder(folder);
}

std::size_t removeStaleTemporaryFiles(const std::filesystem::path &file,
                                      std::chrono::seconds minimumAge) {
    const std::filesystem::path folder = folderOf(file);
    const std::string prefix = "." + file.filename().string() + ".tmp-";
    constexpr std::size_t suffixLength = 6; // mkostemp's XXXXXX

    DIR *const directory = ::opendir(folder.c_str());
    if (directory == nullptr) {
        return 0;
    }
    const int folderDescriptor = ::dirfd(directory);
    // With a minimum age of 60 seconds at time 1000, files last changed at 940 or earlier qualify.
    const std::time_t newest = std::time(nullptr) - minimumAge.count();
    std::size_t removed = 0;
    while (const dirent *entry = ::readdir(directory)) {
        const std::string_view name = entry->d_name;
        if (name.size() != prefix.size() + suffixLength || !name.starts_with(prefix)) {
            continue;
        }
        // O_NOFOLLOW refuses a symbolic link of that name, and O_NONBLOCK keeps the open from
        // waiting on a FIFO; fstat() then sorts out what is not a regular file.
        const int descriptor = ::openat(folderDescriptor, entry->d_name,
                                        O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (descriptor < 0) {
            continue;
        }
        struct stat status {};
        // The lock is held until the file is unlinked, so no writer can take it meanwhile.
        if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
            status.st_mtime <= newest && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
            ::unlinkat(folderDescriptor, entry->d_name, 0) == 0) {
            ++removed;
        }
        ::close(descriptor);
    }
    ::closedir(directory);
    return removed;
}

std::error_code resolveLinks(const std::filesystem::path &file, std::filesystem::path &target) {
    std::filesystem::path current = file;
    // The first pass looks at `file` itself, so a chain of 40 links still resolves on the last
    // pass, and a loop ends in the error below.
    for (int hops = 0; hops <= 40; ++hops) {
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::symlink_status(current, error);
        // A missing file ends the chain instead of failing it, so `target` may name a file that
        // does not exist yet.
        if (error && error != std::errc::no_such_file_or_directory) {
            return error;
        }
        if (status.type() != std::filesystem::file_type::symlink) {
            target = current;
            return {};
        }
        const std::filesystem::path next = std::filesystem::read_symlink(current, error);
        if (error) {
            return error;
        }
        // A link /a/b that points to "c" leads to /a/c.
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return std::make_error_code(std::errc::too_many_symbolic_link_levels);
}

std::optional<std::filesystem::path> setAsideName(const std::filesystem::path &file) {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::gmtime_r(&now, &parts);
    char timestamp[32];
    const std::size_t length = std::strftime(timestamp, sizeof timestamp, "%Y%m%dT%H%M%SZ", &parts);
    const std::string stem = file.string() + ".corrupt-" + std::string(timestamp, length);

    // lstat() makes a dangling link count as taken. So does any failure other than ENOENT, since
    // the name is then not known to be free.
    const auto isTaken = [](const std::filesystem::path &path) {
        struct stat status {};
        return ::lstat(path.c_str(), &status) == 0 || errno != ENOENT;
    };
    std::filesystem::path name = stem;
    // The time has a resolution of one second, so files set aside within the same second are told
    // apart by number, up to "-1000".
    for (int attempt = 2; isTaken(name); ++attempt) {
        if (attempt > 1000) {
            return std::nullopt;
        }
        name = stem + "-" + std::to_string(attempt);
    }
    return name;
}

std::error_code setAside(const std::filesystem::path &file, std::filesystem::path &setAsideAs) {
    const std::optional<std::filesystem::path> name = setAsideName(file);
    if (!name) {
        return std::make_error_code(std::errc::file_exists);
    }
    if (::rename(file.c_str(), name->c_str()) != 0) {
        return {errno, std::generic_category()};
    }
    // Assigned only after the rename, so on failure the caller's path keeps its old value.
    setAsideAs = *name;
    return {};
}

} // namespace Platform::PrivateFiles
