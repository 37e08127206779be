#pragma once

#include <chrono>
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
        };
        Status status = Status::missing;
        std::string bytes;
        std::error_code error;
    };

    explicit ZerezozuStoreFile(std::filesystem::path path);

    const std::filesystem::path &path() const { return m_path; }

    Contents read() const;

    // Writes a temporary file beside it, syncs it and renames it over the file, so a reader
    // sees the old or the new content, never a part. Makes the folder when it is missing.
    std::error_code write(std::string_view bytes) const;

    // Renames the file to "<name>.unreadable-<UTC time>" ("WheelwiseSession.plist.unreadable-
    // 20240501T123000Z"), adding "-2", "-3" ... when that name is taken; never replaces a file.
    // Gives the new path; none when there was no file to set aside (then `error` is clear) or
    // the rename failed (`error` says why).
    std::optional<std::filesystem::path> setAside(std::chrono::system_clock::time_point now,
                                                  std::error_code &error) const;

    // "20240501T123000Z".
    static std::string compactUtcTime(std::chrono::system_clock::time_point time);

private:
    std::filesystem::path m_path;
};
