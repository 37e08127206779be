#pragma once

#include "Platform/Defaults/DefaultsValue.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace Platform {

// Something a suite did or failed to do that its caller did not ask about directly.
struct DefaultsProblem {
    enum class Kind {
        // The suite file did not read as a suite; it was renamed aside before a fresh start.
        unreadableFileSetAside,
        // A write did not reach the file; the write also returned false.
        writeFailed,
    };
    Kind kind;
    std::filesystem::path file;
    std::filesystem::path setAsideAs; // for unreadableFileSetAside
    std::error_code error;            // for writeFailed
};

// A suite of typed key-value defaults, stored as files that several processes share.
//
// File: <folder>/<suite name>.json, mode 0600, in the form of DefaultsCoding.h (a JSON object
// from key to value; bytes as {"data": "<Base64>"}, maps as {"map": {...}}). Bytes of 16 KiB
// or more live beside it instead, each value as it is in a file of its own in
// <folder>/<suite name>.values/, which the suite names ({"file": "<name>"}): writing a key
// costs what that key holds, however large the others are, and a large value written over one
// that is already beside the suite replaces only its own file. Every write locks
// <suite name>.lock, reads the suite afresh, changes it and replaces it atomically; every read
// goes to the files, so a value written by another process is seen by the next read.
// A suite written in full by an earlier version has its large values moved beside it by the
// first write of this one.
//
// The object holds only the suite's name and file, so copies are cheap and it may be used from
// any thread.
class UserDefaults {
public:
    using ProblemHandler = std::function<void(const DefaultsProblem &)>;

    static constexpr std::string_view standardSuiteName = "com.larkfen.zerezozu";

    // The app's own defaults, in StorageLocations::preferencesFolder().
    static UserDefaults standard();
    // The suite of an app group lives in the group's container (<container>/Library/
    // Preferences); any other suite beside the standard one. None when the name is not one
    // plain file-name component (letters, digits, ".", "-", "_", not starting with ".") or the
    // suite's folder cannot be created, read or written.
    static std::optional<UserDefaults> suite(std::string_view name);

    // Process-wide; called on the thread that met the problem. Replaces any earlier handler.
    static void setProblemHandler(ProblemHandler handler);

    const std::string &name() const { return m_name; }
    const std::filesystem::path &filePath() const { return m_file; }
    // Where the large values live.
    const std::filesystem::path &valuesFolder() const { return m_valuesFolder; }

    // Every getter gives none for a missing key, a value of another kind, or a file that
    // cannot be read.
    std::optional<DefaultsValue> object(std::string_view key) const;
    std::optional<DefaultsValue::Bytes> data(std::string_view key) const;
    std::optional<std::string> string(std::string_view key) const;
    std::optional<double> number(std::string_view key) const;
    std::optional<std::int64_t> integer(std::string_view key) const;
    std::optional<bool> boolean(std::string_view key) const;
    std::optional<DefaultsValue::List> array(std::string_view key) const;
    std::optional<DefaultsValue::Map> dictionary(std::string_view key) const;
    // The bytes of data(key) handed to `piece` as they are read, in order, through one small
    // buffer rather than all at once: for a reader that keeps only a digest or a part. False
    // when data(key) would be none; a read that fails part-way is false too, after some pieces,
    // which are then to be dropped.
    bool readData(std::string_view key, const std::function<void(std::string_view)> &piece) const;
    // In key order.
    std::vector<std::string> keys() const;

    // False when the value did not reach the file (reported to the problem handler as well).
    bool set(std::string_view key, DefaultsValue value);
    bool remove(std::string_view key);

private:
    UserDefaults(std::string name, std::filesystem::path folder);

    bool write(std::string_view key, std::optional<DefaultsValue> value);

    std::string m_name;
    std::filesystem::path m_folder;
    std::filesystem::path m_file;
    std::filesystem::path m_valuesFolder;
};

} // namespace Platform
