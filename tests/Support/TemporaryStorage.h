#pragma once

#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/TemporaryFolder.h"

#include <filesystem>

// Points the installation's home folder (WHEELWISE_HOME) at a fresh, existing temporary folder
// for as long as it lives; puts the earlier value back and removes the folder afterwards.
class TemporaryHome {
public:
    TemporaryHome();

    const std::filesystem::path &path() const { return m_folder.path(); }

private:
    TemporaryFolder m_folder{"wheelwise-home"};
    // Declared after the folder, so the variable is put back before the folder goes.
    ScopedEnvironment m_environment;
};

// Points the installation's home folder, the app-group container and the simulated cloud
// (WHEELWISE_CLOUD) at a fresh temporary folder for as long as it lives, and puts the earlier
// values back afterwards.
class TemporaryStorage {
public:
    TemporaryStorage();

    const std::filesystem::path &root() const { return m_folder.path(); }
    std::filesystem::path homeFolder() const { return root() / "home"; }
    std::filesystem::path appGroupFolder() const { return root() / "group"; }
    std::filesystem::path cloudFolder() const { return root() / "cloud"; }

private:
    TemporaryFolder m_folder{"wheelwise-storage"};
    ScopedEnvironment m_environment;
};
