#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

// Reading a file this process did not just write itself: a suite another process shares, the
// store file, a decision file handed over from outside. Whatever is found there, the read ends
// soon and bounded: the open never blocks (a pipe or a device is refused, not waited on), only
// regular files are read, and a file larger than the cap of its kind is refused unread.
namespace Platform::UntrustedFile {

inline constexpr std::uintmax_t mebibyte = 1024 * 1024;
// A shared decision file holds one decision.
inline constexpr std::uintmax_t maximumSharedDecisionSize = 8 * mebibyte;
// The store file and the defaults suites: far above any real store (a heavy user's 30 000
// decisions are about 40 MB), low enough that reading one never exhausts the machine.
inline constexpr std::uintmax_t maximumStoreSize = 512 * mebibyte;

struct Contents {
    enum class Status {
        read,           // `bytes` holds the whole file
        missing,        // nothing is there
        notRegularFile, // a folder, a pipe, a device, a socket
        tooLarge,       // larger than the cap; nothing was read
        failed,         // it could not be opened or read (`error`)
    };
    Status status = Status::missing;
    std::string bytes;
    // Why it was not read: the system's error, invalid_argument for a file that is not a
    // regular file, file_too_large for one over the cap.
    std::error_code error;
};

// Follows symbolic links, as any open does.
Contents read(const std::filesystem::path &file, std::uintmax_t maximumSize);

} // namespace Platform::UntrustedFile
