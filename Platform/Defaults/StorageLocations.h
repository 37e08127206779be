#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

// Where an installation keeps its files. The app and the extension both resolve through here,
// so they find the same folders; every root can be moved by an environment variable (tests,
// two instances side by side). Paths are only resolved: callers create what they need with
// PrivateFiles::createFolders.
namespace Platform::StorageLocations {

// The one app group the app shares with its extension.
inline constexpr std::string_view appGroupIdentifier = "group.com.larkfen.zerezozu";

// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share.
std::filesystem::path dataHome();

// $WHEELWISE_HOME, else <data home>/wheelwise.
std::filesystem::path homeFolder();
std::filesystem::path documentsFolder();   // <home>/Documents
std::filesystem::path preferencesFolder(); // <home>/Library/Preferences
std::filesystem::path logsFolder();        // <home>/Library/Logs
std::filesystem::path temporaryFolder();   // <home>/tmp

// $WHEELWISE_APP_GROUP, else <data home>/wheelwise-groups/group.com.larkfen.zerezozu.
std::filesystem::path appGroupFolder();
// The container of an app group, or none for a group this installation does not belong to.
std::optional<std::filesystem::path> appGroupContainer(std::string_view groupIdentifier);

// $WHEELWISE_CLOUD, else <data home>/wheelwise-cloud: the simulated cloud, which keeps a folder
// per account ("accounts/<id>") and the file naming the signed-in one. Two homes on one cloud
// root are two devices of one account.
std::filesystem::path cloudRootFolder();

// Creates the installation's folders (documents, preferences, logs, tmp and the app group),
// private to the user. Returns the first failure, with the folder it concerns in `failedFolder`.
std::error_code prepareFolders(std::filesystem::path *failedFolder = nullptr);

} // namespace Platform::StorageLocations
