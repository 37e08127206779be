#include "Platform/Cloud/CloudAccounts.h"
#include "tests/Support/FileText.h"
#include "tests/Support/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <vector>

using Platform::Cloud::CloudAccounts;
namespace fs = std::filesystem;

namespace {

void writeSignedIn(const fs::path &root, const std::string &text) {
    std::ofstream(root / "account") << text;
}

} // namespace

TEST(CloudAccounts, TheFirstStartMakesAPrivateLocalAccountAndSignsItIn) {
    TemporaryFolder folder("cloud-accounts");
    CloudAccounts accounts(folder.path() / "cloud");

    const auto made = accounts.ensureLocalAccount();
    ASSERT_TRUE(made);
    EXPECT_EQ(accounts.signedInAccount(), made);
    EXPECT_TRUE(fs::is_directory(accounts.accountFolder(*made)));
    EXPECT_EQ(fs::status(accounts.accountFolder(*made)).permissions() & fs::perms::all,
              fs::perms::owner_all);
    EXPECT_EQ(accounts.databaseFile(*made),
              folder.path() / "cloud/accounts" / *made / "records.sqlite");

    // Signed out stays signed out: no second account appears.
    ASSERT_FALSE(accounts.signOut());
    EXPECT_EQ(accounts.ensureLocalAccount(), std::nullopt);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path() / "cloud/accounts"),
                            fs::directory_iterator()),
              1);

    ASSERT_FALSE(accounts.signIn("work"));
    EXPECT_EQ(accounts.signedInAccount(), "work");
}

// Starts at the same moment (two programs on a fresh machine) agree on one first account; none
// of them sees the other's half-made account as signed out.
TEST(CloudAccounts, StartsRacingForTheFirstAccountMakeOne) {
    for (int round = 0; round < 20; ++round) {
        TemporaryFolder folder("cloud-accounts");
        constexpr int starts = 8;
        std::vector<std::optional<std::string>> made(starts);
        {
            std::vector<std::jthread> threads;
            for (int start = 0; start < starts; ++start) {
                threads.emplace_back([&, start] {
                    made[static_cast<std::size_t>(start)] =
                        CloudAccounts(folder.path() / "cloud").ensureLocalAccount();
                });
            }
        }
        ASSERT_TRUE(made.front());
        for (const auto &account : made) {
            EXPECT_EQ(account, made.front());
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path() / "cloud/accounts"),
                                fs::directory_iterator()),
                  1);
        EXPECT_TRUE(
            fs::is_directory(CloudAccounts(folder.path() / "cloud").accountFolder(*made.front())));
    }
}

TEST(CloudAccounts, TheAccountFileNamesOnlyOnePlainFolder) {
    TemporaryFolder folder("cloud-accounts");
    CloudAccounts accounts(folder.path());
    const struct {
        const char *text;
        std::optional<std::string> account;
    } cases[] = {
        {"alice\n", "alice"},
        {"alice\r\n", "alice"},
        {"local-1.b_c", "local-1.b_c"},
        {"../elsewhere", {}},
        {"a/b", {}},
        {".hidden", {}},
        {"", {}},
        {"with space inside", {}},
        {"..", {}},
    };
    for (const auto &testCase : cases) {
        writeSignedIn(folder.path(), testCase.text);
        EXPECT_EQ(accounts.signedInAccount(), testCase.account) << testCase.text;
    }
    EXPECT_TRUE(accounts.signIn("../escape"));
    EXPECT_FALSE(fs::exists(folder.path().parent_path() / "escape"));
}
