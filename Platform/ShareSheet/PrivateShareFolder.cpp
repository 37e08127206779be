#include "Platform/ShareSheet/PrivateShareFolder.h"

#include "Platform/Defaults/StorageLocations.h"
#include "ZerezozuCore/Logger.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <mutex>

namespace Platform::ShareSheet {

std::optional<QString> privateShareFolder() {
    static std::mutex mutex;
    static std::unique_ptr<QTemporaryDir> folder;
    const std::lock_guard lock(mutex);
    if (folder && folder->isValid() && QDir(folder->path()).exists()) {
        return folder->path();
    }
    const std::filesystem::path parent = StorageLocations::temporaryFolder();
    std::error_code error;
    std::filesystem::create_directories(parent, error);
    auto made =
        std::make_unique<QTemporaryDir>(QString::fromStdString((parent / "share-XXXXXX").string()));
    if (!made->isValid()) {
        ZerezozuCore::Logger::error("Could not make the folder for shared files: " +
                                    made->errorString().toStdString());
        return std::nullopt;
    }
    // QTemporaryDir makes it 0700; say so rather than rely on it.
    QFile::setPermissions(made->path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    folder = std::move(made);
    return folder->path();
}

} // namespace Platform::ShareSheet
