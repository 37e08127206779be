#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

// The file work of backups that must survive the process being killed at any moment: an
// archive reaches the backups folder only whole, and what a killed export, restore or copy left
// behind is recognised by its name and removed later. Plain file system calls; any thread.
namespace BackupFiles {

// Copies `source` to `destination` (mode 0600) so that `destination` is either absent or
// complete: the bytes go to a hidden partial file beside it (".<name>.partial"), held under
// an exclusive flock while written, synced, then renamed into place; the folder is synced so
// the rename lasts. Something already at `destination` is replaced. Throws
// std::filesystem::filesystem_error; no partial file is left behind then.
void copyDurably(const std::filesystem::path &source, const std::filesystem::path &destination);

// The name copyDurably() writes `destination` under until it is complete.
std::filesystem::path partialPath(const std::filesystem::path &destination);

// Whether `name` is one of copyDurably()'s partial files of an archive.
bool isPartialName(std::string_view name);

// Removes the partial files in `folder` whose writer has gone (killed mid-copy): those no
// process holds locked. A copy still running elsewhere (another device on the same drive) keeps
// its own. Gives how many went.
std::size_t removeAbandonedPartials(const std::filesystem::path &folder);

// Whether an entry of the app's temporary folder called `name` is ours to remove at start-up:
// an export archive or its partial file ("<app name>-<stamp>-<UUID>.wwud", "*.wwud.partial"),
// or a restore's staging folder ("restore-<UUID>").
bool isTemporaryLeftover(std::string_view name, bool isFolder);

// Removes those leftovers from `temporaryFolder`, and nothing else; only while no export,
// import or restore of this app can be running there (at start-up, once this process holds
// the home). Gives how many entries went.
std::size_t removeTemporaryLeftovers(const std::filesystem::path &temporaryFolder);

} // namespace BackupFiles
