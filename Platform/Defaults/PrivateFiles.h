#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

// Files that only this user may read, written so that a crash or a reader in another process
// never sees half a file.
namespace Platform::PrivateFiles {

// Creates the folder and any missing parents with mode 0700; existing folders keep their mode.
// Succeeds when the folder exists afterwards.
std::error_code createFolders(const std::filesystem::path &folder);

// Replaces `file` with `contents` (mode 0600): a temporary file in the same folder,
// ".<file name>.tmp-XXXXXX", is written and synced under an exclusive flock, renamed over
// `file`, and the folder is synced so the rename itself is durable.
std::error_code replaceAtomically(const std::filesystem::path &file, std::string_view contents);

// Creates `file` with `contents` (mode 0600) written the same way, unless it exists: then it
// fails with EEXIST and leaves the file as it is. Of writers racing for one name, one wins.
std::error_code createAtomically(const std::filesystem::path &file, std::string_view contents);

// Removes the temporary files of replaceAtomically() that writers killed before their rename
// left beside `file`: regular files of exactly that name pattern that no writer holds locked
// and that were last changed at least `minimumAge` ago (a writer unlocks its file just before
// the rename). Gives how many went.
std::size_t removeStaleTemporaryFiles(const std::filesystem::path &file,
                                      std::chrono::seconds minimumAge);

// The file a chain of symbolic links at `file` ends at (relative targets taken from the
// link's folder); `file` itself when it is no link. Fails with ELOOP after 40 links.
std::error_code resolveLinks(const std::filesystem::path &file, std::filesystem::path &target);

// A name beside `file` that no file has, to keep an unreadable file under:
// "<file>.corrupt-<UTC time>", then "-2", "-3" … when that is taken. None after 1000 tries.
std::optional<std::filesystem::path> setAsideName(const std::filesystem::path &file);

// Renames `file` to a set-aside name, which `setAsideAs` then holds.
std::error_code setAside(const std::filesystem::path &file, std::filesystem::path &setAsideAs);

} // namespace Platform::PrivateFiles
