#include "Platform/Logging/RecordingLogger.h"
#include "Platform/Logging/SharedLog.h"
#include "Zerezozu/Domain/Store/ZerezozuDocumentContent.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreError.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreFile.h"
#include "Zerezozu/Domain/Utilities/ZipArchive.h"
#include "ZerezozuCore/DecodingError.h"
#include "tests/Support/PeakMemory.h"
#include "tests/Support/TemporaryFolder.h"
#include "tests/Zerezozu/Domain/Store/StoreTestSupport.h"

#include <QRegularExpression>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using StoreTest::decision;
using StoreTest::tag;
using ZerezozuCore::UserData;

namespace {

std::string document(const std::string &exportDate, const std::string &tags = R"(,"tags":[])") {
    return R"({"version":2,"exportDate":")" + exportDate + R"(","decisions":[])" + tags + "}";
}

fs::path archiveWith(const fs::path &folder, const std::vector<ZipArchive::Entry> &entries) {
    const fs::path path = folder / "archive.wwud";
    fs::remove(path);
    ZipArchive::write(path, entries);
    return path;
}

class ZerezozuDocumentContentTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Logging::SharedLog::shared().addLogger(log); }
    void TearDown() override { Platform::Logging::SharedLog::shared().removeLogger(log); }

    bool logged(const std::string &part) {
        Platform::Logging::SharedLog::shared().flush();
        for (const std::string &line : log->lines()) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    TemporaryFolder folder;
    std::shared_ptr<Platform::Logging::RecordingLogger> log =
        std::make_shared<Platform::Logging::RecordingLogger>();
};

TEST_F(ZerezozuDocumentContentTest, AnExportReadsBackWithoutCloudFields) {
    ZerezozuCore::Zerezozu withRecord = decision("A", "0|a");
    withRecord.setRecordData(ZerezozuCore::Bytes{1, 2, 3});
    ZerezozuCore::Tag taggedRecord = tag("T");
    taggedRecord.setRecordData(ZerezozuCore::Bytes{4});
    UserData data = StoreTest::userData({withRecord, decision("B")}, {taggedRecord}, "B");

    const ZerezozuDocumentContent content = ZerezozuDocumentContent::fromUserData(data);
    EXPECT_EQ(content.encodeDocument().find("record_data"), std::string::npos);

    const fs::path archive = content.exportArchive(folder.path(), "Wheel wise");
    // "<app name>-<stamp>-<UUID>.wwud", the stamp with "-" between the time's parts.
    EXPECT_TRUE(QRegularExpression(
                    "^Wheel wise-\\d{4}-\\d\\d-\\d\\dT\\d\\d-\\d\\d-\\d\\d-[0-9A-F-]{36}\\.wwud$")
                    .match(QString::fromStdString(archive.filename().string()))
                    .hasMatch())
        << archive.filename();
    const std::vector<std::string> names = ZipArchive::entryNames(archive);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_TRUE(names[0].starts_with("Wheel wise-") && names[0].ends_with("/"));
    EXPECT_EQ(names[1], names[0] + "user-data.json");
    EXPECT_TRUE(logged("Zip user data to file://"));

    const ZerezozuDocumentContent read = ZerezozuDocumentContent::readArchive(archive);
    EXPECT_EQ(read.version, 1);
    EXPECT_EQ(
        StoreTest::json(read.userData()),
        StoreTest::json(StoreTest::userData({decision("A", "0|a"), decision("B")}, {tag("T")})));
    EXPECT_EQ(read.exportDate.iso8601StringWithFractionalSeconds(),
              content.exportDate.iso8601StringWithFractionalSeconds());
    EXPECT_TRUE(logged("Decoded user data successfully"));

    // Written from the user data's own lists: the same document, byte for byte.
    const fs::path direct = ZerezozuDocumentContent::exportArchive(data, content.exportDate,
                                                                   folder.path(), "Wheel wise");
    EXPECT_EQ(ZipArchive::readFile(direct, ZerezozuDocumentContent::documentFileName),
              content.encodeDocument());
}

TEST_F(ZerezozuDocumentContentTest, DatesReadInTheAcceptedForms) {
    const struct {
        const char *text;
        bool reads;
    } cases[] = {
        {"2024-05-01T12:30:00.250Z", true},
        {"2024-05-01T12:30:00Z", true},
        {"2024-05-01T14:30:00+02:00", true},
        {"2024-05-01T14:30:00.5+0200", true},
        {"2024-05-01T14:30:00-0200", true},
        {"2024-05-01 12:30:00Z", false},
        {"2024-05-01", false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.text);
        if (testCase.reads) {
            EXPECT_NO_THROW(ZerezozuDocumentContent::decodeDocument(document(testCase.text)));
            continue;
        }
        try {
            ZerezozuDocumentContent::decodeDocument(document(testCase.text));
            ADD_FAILURE() << "read";
        } catch (const ZerezozuCore::DecodingError &error) {
            EXPECT_EQ(error.kind(), ZerezozuCore::DecodingError::Kind::DataCorrupted);
            EXPECT_NE(std::string(error.what())
                          .find(std::string("Expected date string to be ISO8601-formatted, but '") +
                                testCase.text + "' does not match any supported format."),
                      std::string::npos)
                << error.what();
        }
    }
    // Every key is required.
    EXPECT_THROW(ZerezozuDocumentContent::decodeDocument(document("2024-05-01T12:30:00Z", "")),
                 ZerezozuCore::DecodingError);
}

TEST_F(ZerezozuDocumentContentTest, ArchivesThatDoNotHoldADocumentAreRefused) {
    const std::string good = document("2024-05-01T12:30:00Z");
    // Anywhere in the archive, the first one met.
    EXPECT_EQ(
        ZerezozuDocumentContent::readArchive(archiveWith(folder.path(), {{"user-data.json", good}}))
            .version,
        2);
    EXPECT_EQ(ZerezozuDocumentContent::readArchive(
                  archiveWith(folder.path(),
                              {{"a/b/user-data.json", good}, {"user-data.json", "broken"}}))
                  .version,
              2);

    try {
        ZerezozuDocumentContent::readArchive(archiveWith(folder.path(), {{"other.json", good}}));
        ADD_FAILURE();
    } catch (const ZerezozuStoreError &error) {
        EXPECT_STREQ(error.what(), "Invalid backup file");
    }
    EXPECT_TRUE(logged("The archive holds no user-data.json error: Invalid backup file"));
    // The decoder's reason is in the log, not only in the error the screen words.
    EXPECT_THROW(ZerezozuDocumentContent::readArchive(
                     archiveWith(folder.path(), {{"user-data.json", "{\"version\":1}"}})),
                 ZerezozuCore::DecodingError);
    EXPECT_TRUE(logged("Decode user data failed error: DecodingError (keyNotFound key: "
                       "CodingKeys(stringValue: \"exportDate\""));
    EXPECT_THROW(ZerezozuDocumentContent::readArchive(folder.path() / "missing.wwud"),
                 fs::filesystem_error);

    const fs::path notZip = folder.path() / "not.wwud";
    std::ofstream(notZip) << "not a zip";
    EXPECT_THROW(ZerezozuDocumentContent::readArchive(notZip), ZipArchive::Error);
    EXPECT_TRUE(logged("Unzip user data failed"));
}

} // namespace

// An archive may come from anywhere: one of more decisions, or a decision of more options, than
// anyone keeps is refused with its decoding error before they are read.
TEST_F(ZerezozuDocumentContentTest, AnArchiveOfMoreThanAnyoneKeepsIsRefused) {
    const auto limits = ZerezozuCore::JsonCoderSettings::outsideLimits;
    const auto documentOf = [](std::size_t decisions, std::size_t options) {
        std::string text = R"({"version":1,"exportDate":"2024-05-01T12:00:00Z","decisions":[)";
        for (std::size_t index = 0; index < decisions; ++index) {
            text += index == 0 ? "" : ",";
            text += R"({"id":"D)" + std::to_string(index) + R"(","name":"n","options":[)";
            for (std::size_t option = 0; option < options; ++option) {
                text += option == 0 ? R"({"name":"o"})" : R"(,{"name":"o"})";
            }
            text += "]}";
        }
        return text + R"(],"tags":[]})";
    };
    EXPECT_EQ(ZerezozuDocumentContent::decodeDocument(documentOf(limits.maximumDecisions, 0))
                  .decisions.size(),
              limits.maximumDecisions);
    EXPECT_EQ(ZerezozuDocumentContent::decodeDocument(documentOf(1, limits.maximumOptions))
                  .decisions[0]
                  .options()
                  .size(),
              limits.maximumOptions);
    EXPECT_THROW(
        ZerezozuDocumentContent::decodeDocument(documentOf(limits.maximumDecisions + 1, 0)),
        ZerezozuCore::DecodingError);
    EXPECT_THROW(ZerezozuDocumentContent::decodeDocument(documentOf(1, limits.maximumOptions + 1)),
                 ZerezozuCore::DecodingError);
    // Read from an archive, the refusal is logged with its reason.
    EXPECT_THROW(
        ZerezozuDocumentContent::readArchive(archiveWith(
            folder.path(), {{"W/user-data.json", documentOf(1, limits.maximumOptions + 1)}})),
        ZerezozuCore::DecodingError);
    EXPECT_TRUE(logged("Decode user data failed error: DecodingError (dataCorrupted"));
    EXPECT_TRUE(logged("The list holds 10001 options"));
}

namespace {

// A backup bomb: a document of spaces that deflates a thousand times over. The reader's ratio
// holds for backups too, so it is refused from the archive's directory, before any of it is
// inflated or decoded.
TEST_F(ZerezozuDocumentContentTest, ABackupBombIsRefusedBeforeItIsInflated) {
    const std::uint64_t bombSize = 64u << 20;
    fs::path bomb;
    {
        std::vector<ZipArchive::Entry> entries;
        entries.push_back({"Wheelwise/", {}});
        entries.push_back({"Wheelwise/user-data.json", std::string(bombSize, ' ')});
        bomb = archiveWith(folder.path(), entries);
    }
    ASSERT_GT(bombSize / fs::file_size(bomb), ZipArchive::Limits{}.maximumCompressionRatio);
    const std::uint64_t growth = peakResidentGrowth([&] {
        try {
            ZerezozuDocumentContent::readArchive(bomb);
            ADD_FAILURE() << "read";
        } catch (const ZipArchive::Error &error) {
            EXPECT_EQ(error.code(), ZipArchive::Error::Code::tooLarge) << error.what();
        }
    });
    EXPECT_LT(growth, bombSize / 8);
    EXPECT_TRUE(logged("Unzip user data failed error: The zip archive unpacks to too much data"));
}

// Two documents under one name: which one an archive holds would depend on who reads it.
TEST_F(ZerezozuDocumentContentTest, AnArchiveWithTwoEntriesOfOneNameIsRefusedNamingIt) {
    const std::string good = document("2024-05-01T12:30:00Z");
    try {
        ZerezozuDocumentContent::readArchive(
            archiveWith(folder.path(),
                        {{"Wheelwise/user-data.json", good}, {"Wheelwise/user-data.json", good}}));
        ADD_FAILURE() << "read";
    } catch (const ZipArchive::Error &error) {
        EXPECT_EQ(error.code(), ZipArchive::Error::Code::unsafeEntry);
    }
    EXPECT_TRUE(logged("Unzip user data failed error: The zip archive has two entries named "
                       "\"Wheelwise/user-data.json\""));
}

// A real backup compresses a few times, far inside the reader's ratio, and its document grows
// with its decisions: a store of 100 000 decisions of 20 options, 20 times this one, still
// fits the largest document read, with room to spare.
TEST_F(ZerezozuDocumentContentTest, ALargeRealBackupRestoresWithinTheLimits) {
    std::vector<ZerezozuCore::Zerezozu> decisions;
    for (int index = 0; index < 5'000; ++index) {
        std::vector<ZerezozuCore::Option> options;
        for (int option = 0; option < 20; ++option) {
            // A new id of its own, as the editor gives each option.
            options.emplace_back(ZerezozuCore::Option::Init{
                .name = "Option number " + std::to_string(option),
                .weight = option % 3 == 0 ? std::optional(1.5f) : std::nullopt});
        }
        ZerezozuCore::Zerezozu made = decision("D" + std::to_string(index));
        made.setOptions(std::move(options));
        decisions.push_back(std::move(made));
    }
    const UserData data = StoreTest::userData(std::move(decisions));
    const fs::path archive = ZerezozuDocumentContent::exportArchive(data, ZerezozuCore::Date::now(),
                                                                    folder.path(), "Wheelwise");
    const std::uint64_t documentSize =
        ZipArchive::readFile(archive, ZerezozuDocumentContent::documentFileName)->size();
    EXPECT_LT(documentSize / fs::file_size(archive),
              ZipArchive::Limits{}.maximumCompressionRatio / 10);
    EXPECT_LT(20 * documentSize, ZerezozuDocumentContent::maximumDocumentSize() / 2);

    const UserData read = ZerezozuDocumentContent::readArchive(archive).takeUserData();
    EXPECT_EQ(StoreTest::json(read), StoreTest::json(data));
    // The largest document read is that of the largest store the app loads.
    EXPECT_EQ(ZerezozuDocumentContent::maximumDocumentSize(),
              static_cast<std::uint64_t>(ZerezozuStoreFile::maximumSize));
}

} // namespace
