#include "Platform/ShareSheet/PrivateShareFolder.h"

#include "Platform/Defaults/PrivateFiles.h"
#include "Platform/Defaults/StorageLocations.h"
#include "ZerezozuCore/Logger.h"

#include <filesystem>

namespace Platform::ShareSheet {

std::optional<QString> privateShareFolder() {
    namespace fs = std::filesystem;
    const fs::path folder = StorageLocations::temporaryFolder() / "Shared";
    if (const std::error_code error = PrivateFiles::createFolders(folder)) {
        ZerezozuCore::Logger::error("Could not make the folder for shared files: " +
                                    error.message());
        return std::nullopt;
    }
    // Only a real folder of ours: a link could point the files anywhere.
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(folder, error))) {
        ZerezozuCore::Logger::error("The folder for shared files is not a folder: " +
                                    folder.string());
        return std::nullopt;
    }
    // Made 0700; one made before by other means is brought to that too.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    if (error) {
        ZerezozuCore::Logger::error("Could not keep the folder for shared files private: " +
                                    error.message());
        return std::nullopt;
    }
    return QString::fromStdString(folder.string());
}

} // namespace Platform::ShareSheet
