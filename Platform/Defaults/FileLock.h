#pragma once

#include <filesystem>
#include <optional>
#include <system_error>

namespace Platform {

// An exclusive advisory lock (flock) on a side file, held for the lifetime of the object.
// The lock belongs to the open file, so it also keeps two threads of one process apart.
class FileLock {
public:
    // Blocks until the lock is held. The lock file is created (mode 0600) when missing and is
    // never removed: removing it would let two writers lock two different files.
    static std::optional<FileLock> exclusive(const std::filesystem::path &lockFile,
                                             std::error_code &error);

    FileLock(FileLock &&other) noexcept;
    FileLock &operator=(FileLock &&other) noexcept;
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;
    ~FileLock();

private:
    explicit FileLock(int descriptor)
        : m_descriptor(descriptor) {}

    int m_descriptor = -1;
};

} // namespace Platform
