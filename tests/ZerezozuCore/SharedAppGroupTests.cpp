/*
 * Checks where the shared app group keeps its user defaults and under which keys. An environment
 * variable points the group at a temporary folder, values are written through one opened suite and
 * read through another, and a location that cannot be created gives no suite.
 */
#include "ZerezozuCore/SharedAppGroup.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>

using namespace ZerezozuCore;
namespace fs = std::filesystem;

namespace {

// Points the app group at a fresh folder for one test and puts everything back afterwards.
class SharedAppGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_environment.set("WHEELWISE_APP_GROUP", (m_folder / "group").string());
    }

    // The order of these members matters: m_folder is computed from m_temporary and so has to be
    // declared after it.
    TemporaryFolder m_temporary{"shared-app-group"};
    const fs::path m_folder = m_temporary.path();
    ScopedEnvironment m_environment;
};

} // namespace

// Stored values are found by these exact strings, so changing one would leave existing data unread
// under the old key.
TEST(SharedAppGroup, NamesTheGroupAndItsKeys) {
    EXPECT_EQ(SharedAppGroup::identifier, "group.com.larkfen.zerezozu");
    EXPECT_EQ(SharedAppGroup::Key::userData, "session");
    EXPECT_EQ(SharedAppGroup::Key::userDataIndex, "sessionIndex");
    EXPECT_EQ(SharedAppGroup::Key::preference, "preference");
    EXPECT_EQ(SharedAppGroup::Key::wheelSortBy, "wheelSortBy");
}

TEST_F(SharedAppGroupTest, UserDefaultsIsTheSuiteInTheAppGroupFolder) {
    auto writer = SharedAppGroup::userDefaults();
    ASSERT_TRUE(writer);
    EXPECT_EQ(writer->filePath(),
              m_folder / "group/Library/Preferences/group.com.larkfen.zerezozu.json");
    const Platform::DefaultsValue::Bytes session{'{', '}'};
    ASSERT_TRUE(writer->set(SharedAppGroup::Key::userData, session));

    // Every call opens the suite anew and reads what is in the file now.
    const auto reader = SharedAppGroup::userDefaults();
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->data(SharedAppGroup::Key::userData), session);
}

TEST_F(SharedAppGroupTest, UserDefaultsIsNoneWhenTheGroupFolderCannotBeMade) {
    const fs::path blocker = m_folder / "blocker";
    // Opening a file for writing does not create its parent folder, so that has to exist first.
    fs::create_directories(m_folder);
    { std::ofstream(blocker) << ""; }
    ::setenv("WHEELWISE_APP_GROUP", (blocker / "group").c_str(), 1);
    // The parent of the group is now a regular file, and no folder can be made beneath it.
    EXPECT_FALSE(SharedAppGroup::userDefaults());
}
