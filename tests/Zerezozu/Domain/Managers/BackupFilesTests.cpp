#include "Zerezozu/Domain/Managers/BackupFiles.h"
#include "tests/Support/TemporaryFolder.h"

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::set<std::string> namesIn(const fs::path &folder) {
    std::set<std::string> names;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

void write(const fs::path &file, const std::string &text) {
    std::ofstream(file, std::ios::binary) << text;
}

constexpr const char *uuid = "0F3A2B1C-4D5E-4F60-8A9B-0C1D2E3F4A5B";

TEST(BackupFilesTest, AtStartUpOnlyOurOwnLeftoversLeaveTheTemporaryFolder) {
    const TemporaryFolder root;
    const fs::path temporary = root.path() / "tmp";
    fs::create_directories(temporary);
    const std::string stamp = "-2026-12-17T16-57-36-";
    const struct {
        std::string name;
        bool folder;
        bool removed;
    } entries[] = {
        {"My Wheels" + stamp + uuid + ".wwud", false, true},         // a finished export
        {"Wheelwise" + stamp + uuid + ".wwud.partial", false, true}, // one cut short
        {"anything.wwud.partial", false, true},
        {std::string("restore-") + uuid, true, true}, // a restore's staging folder
        {"notes.wwud", false, false},                 // a name we never give
        {"Wheelwise" + stamp + "not-a-uuid.wwud", false, false},
        {std::string("restore-") + uuid, false, false}, // a file, not our folder
        {"restore-later", true, false},
        {"feedback-mail", true, false},
        {"Wheelwise-logs.zip.partial", false, false},
    };
    for (const auto &entry : entries) {
        const fs::path path = temporary / entry.name;
        if (fs::exists(path)) {
            continue; // the same name as a folder and as a file: the first stays
        }
        if (entry.folder) {
            fs::create_directories(path);
            write(path / "inside.wwud", "x");
        } else {
            write(path, "x");
        }
    }
    // A link with one of our names is not followed: what it points at stays.
    const fs::path outside = root.path() / "outside";
    fs::create_directories(outside);
    write(outside / "keep.txt", "x");
    fs::create_directory_symlink(
        outside, temporary / (std::string("restore-") + "1F3A2B1C-4D5E-4F60-8A9B-0C1D2E3F4A5B"));

    for (const auto &entry : entries) {
        EXPECT_EQ(BackupFiles::isTemporaryLeftover(entry.name, entry.folder), entry.removed)
            << entry.name << (entry.folder ? " (folder)" : "");
    }
    EXPECT_EQ(BackupFiles::removeTemporaryLeftovers(temporary), 4u);
    EXPECT_EQ(namesIn(temporary),
              (std::set<std::string>{"notes.wwud", "Wheelwise" + stamp + "not-a-uuid.wwud",
                                     "restore-later", "feedback-mail", "Wheelwise-logs.zip.partial",
                                     "restore-1F3A2B1C-4D5E-4F60-8A9B-0C1D2E3F4A5B"}));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
}

TEST(BackupFilesTest, ACopyArrivesWholeUnderItsNameOrNotAtAll) {
    const TemporaryFolder root;
    const fs::path source = root.path() / "export.wwud";
    const std::string content(3 << 20, 'z');
    write(source, content);
    const fs::path folder = root.path() / "Backups";
    fs::create_directories(folder);

    const fs::path destination = folder / (std::string(uuid) + ".wwud");
    write(destination, "older");
    BackupFiles::copyDurably(source, destination);
    EXPECT_EQ(fs::file_size(destination), content.size());
    EXPECT_EQ(fs::status(destination).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(namesIn(folder), std::set<std::string>{destination.filename().string()});

    const fs::path missing = folder / "missing.wwud";
    EXPECT_THROW(BackupFiles::copyDurably(root.path() / "gone.wwud", missing),
                 fs::filesystem_error);
    // A destination folder that is not there: the copy fails before it starts.
    EXPECT_THROW(BackupFiles::copyDurably(source, root.path() / "none" / "x.wwud"),
                 fs::filesystem_error);
    EXPECT_EQ(namesIn(folder), std::set<std::string>{destination.filename().string()});
}

TEST(BackupFilesTest, OnlyPartialsNoWriterHoldsAreSwept) {
    const TemporaryFolder root;
    const fs::path folder = root.path();
    const fs::path abandoned = BackupFiles::partialPath(folder / "A.wwud");
    const fs::path running = BackupFiles::partialPath(folder / "B.auto.wwud");
    EXPECT_EQ(abandoned.filename(), ".A.wwud.partial");
    EXPECT_TRUE(BackupFiles::isPartialName(abandoned.filename().string()));
    EXPECT_FALSE(BackupFiles::isPartialName("A.wwud"));
    EXPECT_FALSE(BackupFiles::isPartialName(".hidden.wwud"));
    write(abandoned, "cut short");
    write(running, "still being written");
    write(folder / ".hidden.wwud", "x");
    write(folder / "C.wwud", "x");

    // Another writer (another device on the same drive) holds its partial locked.
    const int held = ::open(running.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    EXPECT_EQ(BackupFiles::removeAbandonedPartials(folder), 1u);
    EXPECT_EQ(namesIn(folder),
              (std::set<std::string>{running.filename().string(), ".hidden.wwud", "C.wwud"}));
    ::close(held);
    EXPECT_EQ(BackupFiles::removeAbandonedPartials(folder), 1u);
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{".hidden.wwud", "C.wwud"}));
}

} // namespace
