#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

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

enum class Status {
    read,           // `bytes` holds the whole file
    missing,        // nothing is there
    notRegularFile, // a folder, a pipe, a device, a socket
    tooLarge,       // larger than the cap; nothing was read
    failed,         // it could not be opened or read (`error`)
};

template<class Buffer>
struct BasicContents {
    using Status = UntrustedFile::Status;
    Status status = Status::missing;
    Buffer bytes;
    // Why it was not read: the system's error, invalid_argument for a file that is not a
    // regular file, file_too_large for one over the cap.
    std::error_code error;
};

using Contents = BasicContents<std::string>;
// For bytes that are handed on as data: read straight into their buffer, never copied.
using ByteContents = BasicContents<std::vector<std::uint8_t>>;

// What a read leaves allocated past the contents it gives (capacity() - size() at least): a
// parser that reads a little beyond the end of its text can take the bytes where they are.
inline constexpr std::size_t spareCapacity = 64;

// Follows symbolic links, as any open does.
Contents read(const std::filesystem::path &file, std::uintmax_t maximumSize);
ByteContents readBytes(const std::filesystem::path &file, std::uintmax_t maximumSize);

struct Outcome {
    Status status = Status::missing;
    std::error_code error;
};
// The same read, handed to `piece` as it goes, through one small buffer: for a reader that
// keeps a digest or a part, never the whole. A read that fails after some pieces says so;
// its pieces are then to be dropped.
Outcome readPieces(const std::filesystem::path &file, std::uintmax_t maximumSize,
                   const std::function<void(std::string_view)> &piece);

} // namespace Platform::UntrustedFile
