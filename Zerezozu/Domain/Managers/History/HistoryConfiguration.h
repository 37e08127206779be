#pragma once

#include <filesystem>

// How the history container is set up: where its one store lives and whether its records are
// mirrored to the user's private cloud database. The choice holds for the container's life.
struct HistoryConfiguration {
    enum class CloudDatabase {
        none,      // local only
        automatic, // mirrored to the signed-in account's private database
    };

    std::filesystem::path storeFile;
    CloudDatabase cloudDatabase = CloudDatabase::none;
};
