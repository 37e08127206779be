#include "Zerezozu/Domain/Utilities/ZipArchive.h"
#include "tests/Support/PeakMemory.h"
#include "tests/Support/TemporaryFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <zip.h>

namespace fs = std::filesystem;

namespace {

struct RawEntry {
    std::string name;
    std::string content;
    unsigned long mode = S_IFREG | 0644;
};

// Writes entries exactly as given, names and modes included, as a hostile tool would.
void writeRaw(const fs::path &path, const std::vector<RawEntry> &entries) {
    zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(archive, nullptr);
    for (const RawEntry &entry : entries) {
        zip_fileinfo info{};
        info.external_fa = entry.mode << 16;
        ASSERT_EQ(zipOpenNewFileInZip4_64(archive, entry.name.c_str(), &info, nullptr, 0, nullptr,
                                          0, nullptr, Z_DEFLATED, 9, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                          Z_DEFAULT_STRATEGY, nullptr, 0, 3 << 8, 0, 0),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(archive, entry.content.data(),
                                      static_cast<unsigned>(entry.content.size())),
                  ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(archive), ZIP_OK);
    }
    ASSERT_EQ(zipClose(archive, nullptr), ZIP_OK);
}

std::vector<fs::path> everything(const fs::path &folder) {
    std::vector<fs::path> found;
    for (const auto &entry : fs::recursive_directory_iterator(folder)) {
        found.push_back(entry.path());
    }
    return found;
}

TEST(ZipArchiveTest, WritesFoldersAndFilesThatReadBack) {
    const TemporaryFolder folder;
    const fs::path path = folder.path() / "a.zip";
    ZipArchive::write(path, {{"Wheel wise-1/", ""}, {"Wheel wise-1/data.json", "{\"a\":1}"}});

    EXPECT_EQ(ZipArchive::entryNames(path),
              (std::vector<std::string>{"Wheel wise-1/", "Wheel wise-1/data.json"}));
    EXPECT_EQ(ZipArchive::readFile(path, "data.json"), "{\"a\":1}");
    EXPECT_EQ(ZipArchive::readFile(path, "other.json"), std::nullopt);
    // Only the finished archive is left.
    EXPECT_EQ(everything(folder.path()), std::vector<fs::path>{path});
}

TEST(ZipArchiveTest, TheFirstMatchingEntryWinsWhereverItSits) {
    const TemporaryFolder folder;
    const fs::path path = folder.path() / "a.zip";
    writeRaw(path, {{"x/y/z/data.json", "deep"}, {"data.json", "top"}});
    EXPECT_EQ(ZipArchive::readFile(path, "data.json"), "deep");
}

TEST(ZipArchiveTest, HostileArchivesAreRefusedBeforeAnythingIsRead) {
    const TemporaryFolder folder;
    const std::string zeros(32u << 20, '\0');
    const struct {
        const char *name;
        std::vector<RawEntry> entries;
        ZipArchive::Error::Code code;
    } cases[] = {
        {"climbing name", {{"../data.json", "{}"}}, ZipArchive::Error::Code::unsafeEntry},
        {"climbing deeper", {{"a/../../data.json", "{}"}}, ZipArchive::Error::Code::unsafeEntry},
        {"backslash climb", {{"a\\..\\..\\data.json", "{}"}}, ZipArchive::Error::Code::unsafeEntry},
        {"absolute name", {{"/tmp/data.json", "{}"}}, ZipArchive::Error::Code::unsafeEntry},
        {"drive letter", {{"C:/data.json", "{}"}}, ZipArchive::Error::Code::unsafeEntry},
        {"symbolic link",
         {{"data.json", "/etc/passwd", S_IFLNK | 0777}},
         ZipArchive::Error::Code::unsafeEntry},
        // A bad entry after the one asked for still refuses the archive.
        {"bad entry later",
         {{"data.json", "{}"}, {"../evil", "x"}},
         ZipArchive::Error::Code::unsafeEntry},
        // One file shown two ways: the first entry here, the last one where it is unpacked.
        {"two entries of one name",
         {{"a/data.json", "{}"}, {"a/data.json", "[]"}},
         ZipArchive::Error::Code::unsafeEntry},
        {"one name spelled two ways",
         {{"a/data.json", "{}"}, {"./a\\data.json", "[]"}},
         ZipArchive::Error::Code::unsafeEntry},
        {"bomb", {{"data.json", zeros}}, ZipArchive::Error::Code::tooLarge},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const fs::path path = folder.path() / "hostile.zip";
        fs::remove(path);
        writeRaw(path, testCase.entries);
        try {
            (void)ZipArchive::readFile(path, "data.json");
            ADD_FAILURE() << "read";
        } catch (const ZipArchive::Error &error) {
            EXPECT_EQ(error.code(), testCase.code) << error.what();
        }
        // Reading writes nothing anywhere.
        EXPECT_EQ(everything(folder.path()), std::vector<fs::path>{path});
    }
}

TEST(ZipArchiveTest, TheRefusalOfTwoEntriesOfOneNameNamesIt) {
    const TemporaryFolder folder;
    const fs::path path = folder.path() / "twice.zip";
    writeRaw(path,
             {{"Wheelwise/", ""}, {"Wheelwise/data.json", "{}"}, {"Wheelwise/data.json", "{}"}});
    try {
        (void)ZipArchive::entryNames(path);
        ADD_FAILURE() << "read";
    } catch (const ZipArchive::Error &error) {
        EXPECT_STREQ(error.what(), "The zip archive has two entries named \"Wheelwise/data.json\"");
    }
}

// An entry that says it holds 2 MiB and inflates to 64 MiB of zeros: the deflated bytes and the
// declared size are written as a tool that lies would write them.
TEST(ZipArchiveTest, AnEntryIsNeverInflatedPastTheSizeItDeclares) {
    const TemporaryFolder folder;
    const fs::path path = folder.path() / "liar.zip";
    const std::uint64_t declared = 2u << 20;
    const std::uint64_t inflated = 64u << 20;
    {
        std::string deflated;
        z_stream stream{};
        ASSERT_EQ(deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL,
                               Z_DEFAULT_STRATEGY),
                  Z_OK);
        std::vector<Bytef> zeros(1u << 20, 0);
        std::vector<Bytef> out(1u << 16);
        for (std::uint64_t fed = 0; fed < inflated; fed += zeros.size()) {
            stream.next_in = zeros.data();
            stream.avail_in = static_cast<uInt>(zeros.size());
            const int flush = fed + zeros.size() >= inflated ? Z_FINISH : Z_NO_FLUSH;
            do {
                stream.next_out = out.data();
                stream.avail_out = static_cast<uInt>(out.size());
                deflate(&stream, flush);
                deflated.append(reinterpret_cast<const char *>(out.data()),
                                out.size() - stream.avail_out);
            } while (stream.avail_out == 0);
        }
        deflateEnd(&stream);

        zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
        ASSERT_NE(archive, nullptr);
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip4_64(archive, "data.json", &info, nullptr, 0, nullptr, 0,
                                          nullptr, Z_DEFLATED, Z_BEST_SPEED, 1, -MAX_WBITS,
                                          DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 3 << 8, 0,
                                          0),
                  ZIP_OK);
        ASSERT_EQ(
            zipWriteInFileInZip(archive, deflated.data(), static_cast<unsigned>(deflated.size())),
            ZIP_OK);
        ASSERT_EQ(zipCloseFileInZipRaw64(archive, declared, 0), ZIP_OK);
        ASSERT_EQ(zipClose(archive, nullptr), ZIP_OK);
        // Within the reader's ratio as declared, so only the inflating can tell.
        ASSERT_LT(declared / deflated.size(), ZipArchive::Limits{}.maximumCompressionRatio);
    }
    const std::uint64_t growth = peakResidentGrowth(
        [&] { EXPECT_THROW((void)ZipArchive::readFile(path, "data.json"), ZipArchive::Error); });
    // The declared size and a buffer, far from what inflating it all would hold.
    EXPECT_LT(growth, inflated / 4);
}

TEST(ZipArchiveTest, LimitsAreTheCallers) {
    const TemporaryFolder folder;
    const fs::path path = folder.path() / "a.zip";
    ZipArchive::write(path, {{"data.json", std::string(4096, 'a')}, {"b", "b"}, {"c", "c"}});
    EXPECT_THROW((void)ZipArchive::readFile(path, "data.json", {.maximumEntrySize = 4095}),
                 ZipArchive::Error);
    EXPECT_THROW((void)ZipArchive::readFile(path, "data.json", {.maximumEntryCount = 2}),
                 ZipArchive::Error);
    EXPECT_EQ(ZipArchive::readFile(path, "data.json", {.maximumEntrySize = 4096})->size(), 4096u);
}

TEST(ZipArchiveTest, FilesThatAreNotZipArchivesAreRefused) {
    const TemporaryFolder folder;
    for (const std::string &content : {std::string(), std::string("PK"), std::string(1000, 'x')}) {
        const fs::path path = folder.path() / "not.zip";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
        try {
            (void)ZipArchive::readFile(path, "data.json");
            ADD_FAILURE() << "read";
        } catch (const ZipArchive::Error &error) {
            EXPECT_EQ(error.code(), ZipArchive::Error::Code::notAnArchive);
        }
    }
}

} // namespace
