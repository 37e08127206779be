#pragma once

#include "Platform/Defaults/UntrustedFile.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// The store file on disk: read whole, replaced atomically, and set aside under a new name when
// what it holds must not be lost. Knows nothing of its content. Any thread; the store keeps
// all writes on one thread.
class ZerezozuStoreFile {
public:
    struct Contents {
        enum class Status {
            read,       // `bytes` holds the whole file
            missing,    // there is no file (first launch)
            unreadable, // there is something, but it could not be read (`error`)
            tooLarge,   // a regular file larger than maximumSize, left unread
        };
        Status status = Status::missing;
        std::string bytes;
        std::error_code error;
    };

    // Names a content by its size and 64-bit hash: the store keeps this of what it read,
    // rather than the bytes, to know whether a write would write them again.
    struct Fingerprint {
        std::size_t size = 0;
        std::uint64_t hash = 0;

        static Fingerprint of(std::string_view bytes);
        friend bool operator==(const Fingerprint &, const Fingerprint &) = default;
    };

    // Far above any real store; a larger file is refused unread, and is neither set aside nor
    // overwritten.
    static constexpr std::uintmax_t maximumSize = Platform::UntrustedFile::maximumStoreSize;
    // How long a temporary file of a write has been left alone before it counts as stale: a
    // writer holds its temporary file locked, but lets go just before the rename.
    static constexpr std::chrono::seconds staleTemporaryFileAge{60};

    explicit ZerezozuStoreFile(std::filesystem::path path);

    const std::filesystem::path &path() const { return m_path; }

    // Without blocking, and only a regular file (anything else is unreadable).
    Contents read() const;

    // Writes a temporary file beside it, syncs it and renames it over the file, so a reader
    // sees the old or the new content, never a part. Makes the folder when it is missing. When
    // the path is a symbolic link, the file at its end is replaced and the link kept.
    std::error_code write(std::string_view bytes) const;

    // Removes what writes killed before their rename left: stale temporary files beside the
    // file (and beside a link's target). Gives how many went.
    std::size_t removeStaleTemporaryFiles() const;

    // Renames the file to "<name>.unreadable-<UTC time>" ("WheelwiseSession.plist.unreadable-
    // 20240501T123000Z"), adding "-2", "-3" ... when that name is taken; never replaces a file.
    // Gives the new path; none when there was no file to set aside (then `error` is clear) or
    // the rename failed (`error` says why).
    std::optional<std::filesystem::path> setAside(std::chrono::system_clock::time_point now,
                                                  std::error_code &error) const;
    // The name setAside() with the same time would give if nothing changed meanwhile: the
    // first of its names that nothing has. None when all are taken.
    std::optional<std::filesystem::path>
    setAsideName(std::chrono::system_clock::time_point now) const;

    // "20240501T123000Z".
    static std::string compactUtcTime(std::chrono::system_clock::time_point time);

private:
    static constexpr int maximumSetAsideAttempts = 100;
    std::filesystem::path setAsideCandidate(std::chrono::system_clock::time_point now,
                                            int attempt) const;

    std::filesystem::path m_path;
};
