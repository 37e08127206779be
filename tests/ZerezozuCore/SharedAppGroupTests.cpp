#include "ZerezozuCore/SharedAppGroup.h"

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
        std::string pattern = (fs::temp_directory_path() / "shared-app-group-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        if (const char *previous = std::getenv("WHEELWISE_APP_GROUP")) {
            m_previous = previous;
        }
        ::setenv("WHEELWISE_APP_GROUP", (m_folder / "group").c_str(), 1);
    }
    void TearDown() override {
        if (m_previous) {
            ::setenv("WHEELWISE_APP_GROUP", m_previous->c_str(), 1);
        } else {
            ::unsetenv("WHEELWISE_APP_GROUP");
        }
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    fs::path m_folder;
    std::optional<std::string> m_previous;
};

} // namespace

TEST(SharedAppGroup, NamesTheGroupAndItsKeys) {
    EXPECT_EQ(SharedAppGroup::identifier, "group.com.larkfen.zerezozu");
    EXPECT_EQ(SharedAppGroup::Key::userData, "session");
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
    fs::create_directories(m_folder);
    { std::ofstream(blocker) << ""; }
    ::setenv("WHEELWISE_APP_GROUP", (blocker / "group").c_str(), 1);
    EXPECT_FALSE(SharedAppGroup::userDefaults());
}
