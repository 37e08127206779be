/*
 * Checks how the storage folders follow from environment variables and how they are created on
 * disk. The location functions must answer for the variables as they stand at the call, because
 * one process changes them from case to case. Most tests compare paths only, while the one for
 * prepareFolders creates real folders inside a temporary one.
 */
#include "Platform/Defaults/StorageLocations.h"
#include "tests/Support/FileText.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/TemporaryFolder.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// An empty optional stands for an unset variable and an empty string for one set to nothing; the
// cases below need both.
struct Environment {
    std::optional<std::string> home;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> wheelwiseHome;
    std::optional<std::string> appGroup;
    std::optional<std::string> cloud;
};

// Passes on all five variables, the unset ones included, so that a value from the shell that
// started the tests cannot leak into a case.
void apply(ScopedEnvironment &scope, const Environment &environment) {
    scope.set("HOME", environment.home);
    scope.set("XDG_DATA_HOME", environment.xdgDataHome);
    scope.set("WHEELWISE_HOME", environment.wheelwiseHome);
    scope.set("WHEELWISE_APP_GROUP", environment.appGroup);
    scope.set("WHEELWISE_CLOUD", environment.cloud);
}

} // namespace

TEST(StorageLocations, RootsFollowTheEnvironment) {
    // XDG_DATA_HOME replaces just the /u/.local/share part, so the subfolder names stay, whereas
    // an explicit root is taken as the whole path. Explicit roots therefore win even when
    // XDG_DATA_HOME is set as well.
    const struct {
        const char *description;
        Environment environment;
        fs::path home;
        fs::path appGroup;
        fs::path cloudRoot;
    } cases[] = {
        {"only HOME",
         {"/u", {}, {}, {}, {}},
         "/u/.local/share/wheelwise",
         "/u/.local/share/wheelwise-groups/group.com.larkfen.zerezozu",
         "/u/.local/share/wheelwise-cloud"},
        {"XDG_DATA_HOME moves every default",
         {"/u", "/data", {}, {}, {}},
         "/data/wheelwise",
         "/data/wheelwise-groups/group.com.larkfen.zerezozu",
         "/data/wheelwise-cloud"},
        {"a relative or empty XDG_DATA_HOME is ignored",
         {"/u", "relative/data", {}, {}, {}},
         "/u/.local/share/wheelwise",
         "/u/.local/share/wheelwise-groups/group.com.larkfen.zerezozu",
         "/u/.local/share/wheelwise-cloud"},
        {"explicit roots win",
         {"/u", "/data", "/tmp/a/home", "/tmp/a/group", "/tmp/a/cloud"},
         "/tmp/a/home",
         "/tmp/a/group",
         "/tmp/a/cloud"},
        {"empty variables count as unset",
         {"/u", "", "", "", ""},
         "/u/.local/share/wheelwise",
         "/u/.local/share/wheelwise-groups/group.com.larkfen.zerezozu",
         "/u/.local/share/wheelwise-cloud"},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.description);
        ScopedEnvironment scope;
        apply(scope, testCase.environment);
        EXPECT_EQ(StorageLocations::homeFolder(), testCase.home);
        // These four folders are fixed paths below whichever home root won, so the table needs to
        // list the roots alone.
        EXPECT_EQ(StorageLocations::documentsFolder(), testCase.home / "Documents");
        EXPECT_EQ(StorageLocations::preferencesFolder(), testCase.home / "Library/Preferences");
        EXPECT_EQ(StorageLocations::logsFolder(), testCase.home / "Library/Logs");
        EXPECT_EQ(StorageLocations::temporaryFolder(), testCase.home / "tmp");
        EXPECT_EQ(StorageLocations::appGroupFolder(), testCase.appGroup);
        EXPECT_EQ(StorageLocations::cloudRootFolder(), testCase.cloudRoot);
    }
}

TEST(StorageLocations, OnlyTheKnownGroupHasAContainer) {
    ScopedEnvironment scope;
    scope.set("WHEELWISE_APP_GROUP", "/tmp/group-root");
    EXPECT_EQ(StorageLocations::appGroupContainer("group.com.larkfen.zerezozu"),
              fs::path("/tmp/group-root"));
    // The group name must match in full: one extra character at the end or a missing "group."
    // prefix already gives no container.
    for (const char *other :
         {"group.com.example.other", "", "group.com.larkfen.zerezozu2", "com.larkfen.zerezozu"}) {
        EXPECT_FALSE(StorageLocations::appGroupContainer(other)) << other;
    }
}

TEST(StorageLocations, WithoutHomeTheAccountDatabaseAnswers) {
    ScopedEnvironment scope;
    // Unsets all five variables, HOME among them. The answer then depends on the account that runs
    // the test, so only its absolute form and its last part can be checked.
    apply(scope, {});
    EXPECT_TRUE(StorageLocations::homeFolder().is_absolute());
    EXPECT_EQ(StorageLocations::homeFolder().filename(), "wheelwise");
}

TEST(StorageLocations, PrepareFoldersMakesPrivateFoldersAndReportsTheOneThatFails) {
    TemporaryFolder root;
    ScopedEnvironment scope;
    scope.set("WHEELWISE_HOME", (root.path() / "home").string());
    scope.set("WHEELWISE_APP_GROUP", (root.path() / "group").string());

    // The result converts to true when there is an error, as the second call below shows, so false
    // means success here.
    ASSERT_FALSE(StorageLocations::prepareFolders());
    for (const fs::path &folder :
         {StorageLocations::documentsFolder(), StorageLocations::preferencesFolder(),
          StorageLocations::logsFolder(), StorageLocations::temporaryFolder(),
          StorageLocations::appGroupFolder()}) {
        EXPECT_TRUE(fs::is_directory(folder)) << folder;
    }
    // Within the nine permission bits the mode must be exactly 0700, which leaves group and others
    // no access.
    EXPECT_EQ(fs::status(StorageLocations::temporaryFolder()).permissions() & fs::perms::all,
              fs::perms::owner_all);

    // A file where the app group folder should be.
    scope.set("WHEELWISE_APP_GROUP", (root.path() / "blocked").string());
    { std::ofstream(root.path() / "blocked") << "x"; }
    // The home folders exist since the first call, so the reported path must be the blocked group
    // folder itself and not a folder handled before it.
    fs::path failed;
    EXPECT_TRUE(StorageLocations::prepareFolders(&failed));
    EXPECT_EQ(failed, root.path() / "blocked");
}
