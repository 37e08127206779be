// The server's data folder and files.
#include "tests/Backend/BackendCalls.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/stat.h>

TEST(BackendSafety, ItsDataFolderAndFilesBecomePrivateAndACallersFolderKeepsItsMode) {
    char parentTemplate[] = "/tmp/wheelwise-backend-folder-XXXXXX";
    // mkdtemp writes the real name over the X's in place, so from here on parentTemplate holds the
    // folder's actual path, which the cleanup relies on too.
    ASSERT_NE(mkdtemp(parentTemplate), nullptr);
    // Neither "new" nor "data" exists yet, so the first server has to create the whole path
    // itself.
    const std::filesystem::path data = std::filesystem::path(parentTemplate) / "new" / "data";
    {
        LocalBackend server({"--data", data.string()});
        struct stat info {};
        ASSERT_EQ(::stat(data.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700U);
    }
    // The first server is gone by now. Loosening the modes between the two runs shows that a start
    // tightens existing entries, not only ones it creates.
    const std::filesystem::path file = data / "wheelwise-backend.sqlite";
    ::chmod(file.c_str(), 0644);
    ::chmod(data.c_str(), 0755);
    ::chmod(data.parent_path().c_str(), 0755);
    {
        LocalBackend server({"--data", data.string()});
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600U);
        ASSERT_EQ(::stat(data.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700U) << "the folder of its database";
        ASSERT_EQ(::stat(data.parent_path().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0755U) << "a folder of the caller's";
    }
    std::filesystem::remove_all(parentTemplate);
}
