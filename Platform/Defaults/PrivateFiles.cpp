#include "Platform/Defaults/PrivateFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform::PrivateFiles {

namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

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
    for (const auto &component : folder.lexically_normal()) {
        current /= component;
        if (::mkdir(current.c_str(), 0700) == 0) {
            // The umask may have taken bits away; a private folder wants exactly these.
            ::chmod(current.c_str(), 0700);
        } else if (errno != EEXIST) {
            return lastError();
        }
    }
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
        return lastError();
    }
    if (!S_ISDIR(status.st_mode)) {
        return std::make_error_code(std::errc::not_a_directory);
    }
    return {};
}

std::error_code replaceAtomically(const std::filesystem::path &file, std::string_view contents) {
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::string temporary = (folder / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
    // mkostemp creates the file with mode 0600.
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        return lastError();
    }
    std::error_code error = writeAll(descriptor, contents);
    if (!error && ::fsync(descriptor) != 0) {
        error = lastError();
    }
    if (::close(descriptor) != 0 && !error) {
        error = lastError();
    }
    if (!error && ::rename(temporary.c_str(), file.c_str()) != 0) {
        error = lastError();
    }
    if (error) {
        ::unlink(temporary.c_str());
        return error;
    }
    return syncFolder(folder);
}

} // namespace Platform::PrivateFiles
