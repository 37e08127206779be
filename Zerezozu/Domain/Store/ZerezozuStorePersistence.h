#pragma once

#include "Platform/Defaults/UserDefaults.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreFile.h"
#include "ZerezozuCore/UserData.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

// The tag of the store's own log lines, whichever of its files writes them.
inline constexpr std::string_view zerezozuStoreLogFile = "ZerezozuStore";

// One full write of the user data: its JSON to the store file, then the same bytes to the
// app group under "session". Guards what the file held when it could not be read: such a file
// is set aside under a new name before anything replaces it, and when that fails nothing is
// written at all. write() runs on the store's writer thread; the rest on any thread.
class ZerezozuStorePersistence {
public:
    // Opens the app-group suite anew for each write; none when it is unavailable.
    using AppGroupOpener = std::function<std::optional<Platform::UserDefaults>()>;

    struct Outcome {
        bool saved = false;
        // Why not, when not saved.
        std::exception_ptr error;
    };

    ZerezozuStorePersistence(ZerezozuStoreFile file, AppGroupOpener appGroup);

    const ZerezozuStoreFile &file() const { return m_file; }

    // The file holds data the app could not read (in full); `reason` goes into the log line
    // that reports setting it aside. The set-aside name takes the time of this call.
    void protectExistingFile(std::string reason);
    bool isProtectingExistingFile() const;
    // The name a protected file will be set aside under at the next write; none when nothing
    // is protected (or every name is taken).
    std::optional<std::filesystem::path> plannedSetAsideName() const;
    // The file is not to be touched at all (it was too large to read): from now on every write
    // fails, and the file is neither set aside nor replaced. `reason` goes into the errors.
    void refuseWrites(std::string reason);

    // Encodes, sets a protected file aside, replaces the file, copies the bytes to the app
    // group. Logs "💾 User data saved" once the file is written.
    Outcome write(const ZerezozuCore::UserData &userData);

    // As write(), but when the text is that of `onDisk` (what the file was read as) the file
    // is left as it is, and the app-group copy is written only when it holds other bytes.
    Outcome writeUnlessUnchanged(const ZerezozuCore::UserData &userData,
                                 const ZerezozuStoreFile::Fingerprint &onDisk);

    // Only the file and the app-group copy, from bytes already encoded.
    Outcome writeBytes(const std::string &bytes);

private:
    void copyToAppGroup(const std::string &bytes, bool unlessTheSame) const;

    ZerezozuStoreFile m_file;
    AppGroupOpener m_appGroup;
    // The size of the last session text encoded, room for the next one: a session's text is
    // written into it at once rather than copied as it grows.
    std::atomic<std::size_t> m_expectedSize = 0;
    mutable std::mutex m_mutex;
    std::optional<std::string> m_protectionReason;
    std::chrono::system_clock::time_point m_protectedSince;
    std::optional<std::string> m_refusalReason;
};
