/*
 * Ties a flock to the lifetime of one object that owns the open descriptor. exclusive() opens the
 * file and waits for the lock, a move hands the descriptor on and leaves -1 behind, and the
 * destructor closes whatever is still owned.
 */
#include "Platform/Defaults/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace Platform {

std::optional<FileLock> FileLock::exclusive(const std::filesystem::path &lockFile,
                                            std::error_code &error) {
    const int descriptor = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        error.assign(errno, std::generic_category());
        return std::nullopt;
    }
    while (::flock(descriptor, LOCK_EX) != 0) {
        if (errno != EINTR) {
            // Taken before close(), which may overwrite errno.
            error.assign(errno, std::generic_category());
            ::close(descriptor);
            return std::nullopt;
        }
    }
    error.clear();
    return FileLock(descriptor);
}

FileLock::FileLock(FileLock &&other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)) {}

FileLock &FileLock::operator=(FileLock &&other) noexcept {
    // A self-move would otherwise close the very descriptor it goes on to keep.
    if (this != &other) {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
        m_descriptor = std::exchange(other.m_descriptor, -1);
    }
    return *this;
}

FileLock::~FileLock() {
    // Closing the last descriptor of the open file releases the lock.
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
    }
}

} // namespace Platform
