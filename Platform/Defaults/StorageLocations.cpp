/*
 * Works out the folders of an installation from environment variables, with defaults below the
 * user's data home. Each call reads the environment afresh and keeps nothing, so a changed
 * variable shows in the next call. Resolving a path touches no folder; prepareFolders() is the one
 * step here that creates any.
 */
#include "Platform/Defaults/StorageLocations.h"

#include "Platform/Defaults/PrivateFiles.h"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace Platform::StorageLocations {

namespace {

// An empty variable counts as unset, as the shells' ${VAR:-default} does.
std::optional<std::filesystem::path> environmentPath(const char *name) {
    const char *value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

// Falls back from HOME to the account database and then to "/", so the callers always have a path
// to build on.
std::filesystem::path userHome() {
    if (auto home = environmentPath("HOME")) {
        return *home;
    }
    // Without HOME (a bare service environment) the account database still knows it.
    if (const passwd *account = ::getpwuid(::getuid()); account != nullptr && account->pw_dir) {
        return account->pw_dir;
    }
    return "/";
}

} // namespace

std::filesystem::path dataHome() {
    // A relative XDG_DATA_HOME is invalid and to be ignored.
    if (auto xdg = environmentPath("XDG_DATA_HOME"); xdg && xdg->is_absolute()) {
        return *xdg;
    }
    return userHome() / ".local" / "share";
}

// The variable names the folder itself and nothing is appended: with /tmp/a, documents go to
// /tmp/a/Documents.
std::filesystem::path homeFolder() {
    return environmentPath("WHEELWISE_HOME").value_or(dataHome() / "wheelwise");
}

std::filesystem::path documentsFolder() {
    return homeFolder() / "Documents";
}

std::filesystem::path preferencesFolder() {
    return homeFolder() / "Library" / "Preferences";
}

std::filesystem::path logsFolder() {
    return homeFolder() / "Library" / "Logs";
}

std::filesystem::path temporaryFolder() {
    return homeFolder() / "tmp";
}

// The default hangs off the data home, not homeFolder(), so setting WHEELWISE_HOME alone does not
// move the group.
std::filesystem::path appGroupFolder() {
    return environmentPath("WHEELWISE_APP_GROUP")
        .value_or(dataHome() / "wheelwise-groups" / std::string(appGroupIdentifier));
}

// The comparison is exact, so a different letter case already gives none.
std::optional<std::filesystem::path> appGroupContainer(std::string_view groupIdentifier) {
    if (groupIdentifier != appGroupIdentifier) {
        return std::nullopt;
    }
    return appGroupFolder();
}

// Also independent of WHEELWISE_HOME, which lets two homes share one cloud root by default.
std::filesystem::path cloudRootFolder() {
    return environmentPath("WHEELWISE_CLOUD").value_or(dataHome() / "wheelwise-cloud");
}

// Stops at the first failure and leaves the folders made so far. Calling it again is fine, as
// existing folders are accepted. The cloud root is not among them, and `failedFolder` is written
// only on failure.
std::error_code prepareFolders(std::filesystem::path *failedFolder) {
    for (const std::filesystem::path &folder :
         {documentsFolder(), preferencesFolder(), logsFolder(), temporaryFolder(),
          appGroupFolder()}) {
        if (const std::error_code error = PrivateFiles::createFolders(folder)) {
            if (failedFolder) {
                *failedFolder = folder;
            }
            return error;
        }
    }
    return {};
}

} // namespace Platform::StorageLocations
