#include "StoreTestSupport.h"
#include "Zerezozu/Domain/Services/NetworkError.h"
#include "Zerezozu/Domain/Services/ZerezozuError.h"
#include "Zerezozu/Domain/Services/ZerezozuService.h"
#include "Zerezozu/Domain/Store/Zerezozu+Load.h"
#include "ZerezozuCore/DecodingError.h"

#include <QCoro/QCoroTask>
#include <exception>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace StoreTest;
using ZerezozuCore::Zerezozu;
namespace fs = std::filesystem;

namespace {

// Records what it was asked and answers with a decision of that id.
class FakeDetailService final : public ZerezozuDetailFetching {
public:
    QCoro::Task<ZerezozuDetail> zerezozuDetail(std::string id,
                                               std::optional<Region> region) override {
        asked.push_back({id, region.value_or(Region::global)});
        co_return ZerezozuDetail{
            .id = "server-" + id,
            .icon = std::nullopt,
            .name = id,
            .description = std::nullopt,
            .detail = decision(id),
            .language = std::nullopt,
            .state = ZerezozuState::shared,
            .isFeatured = false,
            .saveCount = 0,
            .likeCount = 0,
            .isSaved = false,
            .isLiked = false,
            .publishedAt = std::nullopt,
            .createdAt = {},
            .updatedAt = {},
            .shareLink = "https://wheelwise.app/decisions/" + id,
        };
    }
    std::vector<std::pair<std::string, Region>> asked;
};

class ZerezozuLoadTest : public ::testing::Test {
protected:
    fs::path file(const std::string &name) const {
        return fs::path(folder.path().toStdString()) / name;
    }
    static QUrl fileUrl(const fs::path &path) {
        return QUrl::fromLocalFile(QString::fromStdString(path.string()));
    }
    // QCoro's waitFor needs a result it can default-construct, and never ends when the task
    // throws: the wrapper gives an optional and keeps the failure to throw it here.
    static Zerezozu load(const QUrl &url, std::shared_ptr<ZerezozuDetailFetching> service = {}) {
        std::exception_ptr failure;
        const auto run = [&failure](QUrl u, std::shared_ptr<ZerezozuDetailFetching> s)
            -> QCoro::Task<std::optional<Zerezozu>> {
            try {
                co_return co_await loadZerezozu(u, s);
            } catch (...) {
                failure = std::current_exception();
            }
            co_return std::nullopt;
        };
        const std::optional<Zerezozu> loaded = QCoro::waitFor(run(url, std::move(service)));
        if (failure) {
            std::rethrow_exception(failure);
        }
        return *loaded;
    }

    QTemporaryDir folder;
};

// Runs the load and gives the ZerezozuError it ended with.
template<class Load>
std::optional<ZerezozuError> zerezozuErrorOf(Load load) {
    try {
        load();
    } catch (const ZerezozuError &error) {
        return error;
    }
    return std::nullopt;
}

} // namespace

TEST_F(ZerezozuLoadTest, AValidFileGivesItsDecisionAsStored) {
    Zerezozu shared = decision("SHARED", "0|hzzzzz:", std::vector<std::string>{"T"});
    shared.setRecordData(ZerezozuCore::Bytes{1, 2});
    writeFile(file("Lunch.wwcs"), ZerezozuCore::JsonEncoder().encode(shared));

    const Zerezozu loaded = load(fileUrl(file("Lunch.wwcs")));
    EXPECT_EQ(ZerezozuCore::JsonEncoder().encode(loaded),
              ZerezozuCore::JsonEncoder().encode(shared))
        << "id, rank, dates and record data as stored";
}

TEST_F(ZerezozuLoadTest, AFileThatIsNotADecisionFailsWithTheDecodingError) {
    // Nested far too deep, and a number beyond double: hostile files, refused like broken ones.
    for (const std::string &content :
         {std::string("{\"id\": \"A\", \"name\": "), std::string(""),
          std::string("{\"id\": \"A\", \"name\": \"x\"}"), std::string(100000, '['),
          std::string("{\"id\": \"A\", \"name\": \"x\", \"options\": [1e400]}")}) {
        SCOPED_TRACE(content.substr(0, 60));
        writeFile(file("Broken.wwcs"), content);
        EXPECT_THROW(load(fileUrl(file("Broken.wwcs"))), ZerezozuCore::DecodingError);
    }
}

TEST_F(ZerezozuLoadTest, FilesThatCannotBeReadOrAreTooLargeFailWithAFileError) {
    writeFile(file("Huge.wwcs"), std::string(maximumZerezozuFileSize + 1, ' '));
    fs::create_directories(file("Folder.wwcs"));
    ASSERT_EQ(::mkfifo(file("Pipe.wwcs").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", file("Device.wwcs"));
    const std::vector<std::pair<std::string, std::errc>> cases{
        {"Huge.wwcs", std::errc::file_too_large},
        {"Missing.wwcs", std::errc::no_such_file_or_directory},
        {"Folder.wwcs", std::errc::invalid_argument},
        {"Pipe.wwcs", std::errc::invalid_argument},
        {"Device.wwcs", std::errc::invalid_argument},
    };
    for (const auto &[name, code] : cases) {
        SCOPED_TRACE(name);
        try {
            load(fileUrl(file(name)));
            ADD_FAILURE() << "loaded";
        } catch (const fs::filesystem_error &error) {
            EXPECT_EQ(error.code(), std::make_error_code(code));
            EXPECT_EQ(error.path1(), file(name));
            if (code == std::errc::invalid_argument) {
                EXPECT_NE(std::string(error.what()).find("not a regular file"), std::string::npos)
                    << error.what();
            }
        }
    }
    try {
        load(fileUrl(file("Huge.wwcs")));
    } catch (const fs::filesystem_error &error) {
        EXPECT_NE(std::string(error.what()).find("too large to be a shared decision"),
                  std::string::npos)
            << error.what();
    }
}

TEST_F(ZerezozuLoadTest, ALinkAsksTheBackendOfItsRegionForItsId) {
    const auto service = std::make_shared<FakeDetailService>();
    EXPECT_EQ(load(QUrl("https://wheelwise.cn/decisions/abc?region=global"), service).id(), "abc");
    EXPECT_EQ(load(QUrl("wheelwise://share/decisions/xyz"), service).id(), "xyz");
    EXPECT_EQ(service->asked, (std::vector<std::pair<std::string, Region>>{
                                  {"abc", Region::cn}, {"xyz", Region::global}}));
}

// A link that ends at the folder names no decision: it fails without a request, which would
// otherwise ask for a decision named "decisions".
TEST_F(ZerezozuLoadTest, ALinkWithoutAnIdAsksForNothing) {
    const auto service = std::make_shared<FakeDetailService>();
    for (const char *url : {"http://127.0.0.1:8080/decisions/", "https://wheelwise.app/decisions",
                            "wheelwise://share/decisions//"}) {
        SCOPED_TRACE(url);
        const std::optional<ZerezozuError> error =
            zerezozuErrorOf([&] { load(QUrl(QString::fromUtf8(url)), service); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), ZerezozuError::ErrorCode::invalidURL);
    }
    EXPECT_TRUE(service->asked.empty());
}

TEST_F(ZerezozuLoadTest, WithoutAClientGivenALinkGoesThroughTheProcesssBackendClient) {
    // The process's client, pointed at a port where nothing listens.
    ZerezozuService::Environment environment;
    environment.env = ZerezozuEnv{.globalAPIHost = QStringLiteral("http://127.0.0.1:1"),
                                  .cnAPIHost = QStringLiteral("http://127.0.0.1:1")};
    const auto service = std::make_shared<ZerezozuService>(environment);
    ZerezozuService::install(service);
    try {
        load(QUrl("https://wheelwise.app/decisions/abc"));
        ADD_FAILURE() << "the load went through";
    } catch (const NetworkError &error) {
        EXPECT_EQ(error.kind(), NetworkError::Kind::cannotConnect);
    }
    ZerezozuService::install(nullptr);
}

TEST_F(ZerezozuLoadTest, AnythingElseIsAnInvalidURL) {
    for (const char *url : {"wheelwise://share/abc", "mailto:someone@example.com",
                            "file:///tmp/Lunch.json", "wheelwise://decisions/abc"}) {
        SCOPED_TRACE(url);
        const std::optional<ZerezozuError> error = zerezozuErrorOf(
            [url] { load(QUrl(QString::fromUtf8(url)), std::make_shared<FakeDetailService>()); });
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, ZerezozuError(ZerezozuError::ErrorCode::invalidURL, "Invalid URL"));
    }
}

// A shared file of more options than anyone keeps is refused with the file's decoding error, as
// a broken one is, before its options are read.
TEST_F(ZerezozuLoadTest, AFileOfMoreOptionsThanAnyoneKeepsFailsWithTheDecodingError) {
    const auto withOptions = [](std::size_t count) {
        std::vector<ZerezozuCore::Option> options;
        options.reserve(count);
        for (std::size_t index = 0; index < count; ++index) {
            options.push_back(ZerezozuCore::Option({.id = std::to_string(index), .name = "o"}));
        }
        return Zerezozu({.id = std::string("MANY"), .name = "Many", .options = options});
    };
    const std::size_t limit = ZerezozuCore::JsonCoderSettings::outsideLimits.maximumOptions;
    writeFile(file("Many.wwcs"), ZerezozuCore::JsonEncoder().encode(withOptions(limit)));
    EXPECT_EQ(load(fileUrl(file("Many.wwcs"))).options().size(), limit);
    writeFile(file("TooMany.wwcs"), ZerezozuCore::JsonEncoder().encode(withOptions(limit + 1)));
    EXPECT_THROW(load(fileUrl(file("TooMany.wwcs"))), ZerezozuCore::DecodingError);
}
