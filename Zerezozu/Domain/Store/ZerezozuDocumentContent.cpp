#include "Zerezozu/Domain/Store/ZerezozuDocumentContent.h"

#include "Platform/Defaults/UntrustedFile.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreError.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreFile.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Domain/Utilities/ZipArchive.h"
#include "ZerezozuCore/DecodingError.h"

#include <QDateTime>
#include <QUrl>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <utility>

using ZerezozuCore::Json;
using ZerezozuCore::JsonCoderSettings;
using ZerezozuCore::JsonDocument;
using ZerezozuCore::JsonEncoder;
using ZerezozuCore::JsonObject;
using ZerezozuCore::JsonObjectWriter;
using ZerezozuCore::JsonValue;
using ZerezozuCore::Tag;
using ZerezozuCore::UserData;
using ZerezozuCore::Zerezozu;

namespace {

constexpr std::string_view zerezozuDocumentContentLog = "ZerezozuDocumentContent";

template<typename Record>
std::vector<Record> withoutRecordData(std::vector<Record> records) {
    for (Record &record : records) {
        record.setRecordData(std::nullopt);
    }
    return records;
}

std::string fileURLText(const std::filesystem::path &path) {
    return QUrl::fromLocalFile(QString::fromStdString(path.string())).toString().toStdString();
}

// A list written as its records would be without their cloud fields: a record that has none is
// written as it is, one that has them through a copy of its own, so the list is never copied.
template<typename Record>
struct WithoutCloudFields {
    const std::vector<Record> &records;
};

// The archive's document over lists it does not own.
struct ArchiveDocument {
    static constexpr std::string_view typeName = ZerezozuDocumentContent::typeName;
    static constexpr bool encodesAsOneObject = true;

    int version;
    const ZerezozuCore::Date &exportDate;
    const std::vector<Zerezozu> &decisions;
    const std::vector<Tag> &tags;

    Json encode(const JsonEncoder &encoder) const {
        return JsonObjectWriter(encoder)
            .encode("version", version)
            .encode("exportDate", exportDate)
            .encode("decisions", WithoutCloudFields<Zerezozu>{decisions})
            .encode("tags", WithoutCloudFields<Tag>{tags})
            .take();
    }
};

} // namespace

template<typename Record>
struct ZerezozuCore::JsonCoding<WithoutCloudFields<Record>> {
    static Json encode(const WithoutCloudFields<Record> &list, const JsonEncoder &encoder) {
        return encoder.toJson(withoutRecordData(list.records));
    }
    static void write(const WithoutCloudFields<Record> &list, ZerezozuCore::JsonWriter &writer,
                      const JsonEncoder &encoder) {
        writer.beginArray();
        for (const Record &record : list.records) {
            if (record.recordData()) {
                Record copy = record;
                copy.setRecordData(std::nullopt);
                encoder.write(copy, writer);
            } else {
                encoder.write(record, writer);
            }
        }
        writer.endArray();
    }
};

std::uint64_t ZerezozuDocumentContent::maximumDocumentSize() {
    return static_cast<std::uint64_t>(ZerezozuStoreFile::maximumSize);
}

ZerezozuDocumentContent ZerezozuDocumentContent::fromUserData(const UserData &userData) {
    ZerezozuDocumentContent content;
    content.version = 1;
    content.exportDate = ZerezozuCore::Date::now();
    content.decisions = withoutRecordData(userData.zerezozuList());
    content.tags = withoutRecordData(userData.tags());
    return content;
}

UserData ZerezozuDocumentContent::userData() const {
    UserData userData;
    userData.setZerezozuList(withoutRecordData(decisions));
    userData.setTags(withoutRecordData(tags));
    return userData;
}

UserData ZerezozuDocumentContent::takeUserData() && {
    UserData userData;
    userData.setZerezozuList(withoutRecordData(std::move(decisions)));
    userData.setTags(withoutRecordData(std::move(tags)));
    return userData;
}

Json ZerezozuDocumentContent::encode(const JsonEncoder &encoder) const {
    return ArchiveDocument{version, exportDate, decisions, tags}.encode(encoder);
}

ZerezozuDocumentContent ZerezozuDocumentContent::decode(const JsonValue &value) {
    const JsonObject object = value.object();
    ZerezozuDocumentContent content;
    content.version = object.decode<int>("version");
    content.exportDate = object.decode<ZerezozuCore::Date>("exportDate");
    if (const std::optional<JsonCoderSettings::Limits> &limits = value.settings().limits) {
        object.limitArraySize("decisions", limits->maximumDecisions, "decisions");
    }
    content.decisions = object.decode<std::vector<Zerezozu>>("decisions");
    content.tags = object.decode<std::vector<Tag>>("tags");
    return content;
}

std::string ZerezozuDocumentContent::encodeDocument() const {
    return JsonEncoder(JsonCoderSettings::iso8601()).encode(*this);
}

ZerezozuDocumentContent ZerezozuDocumentContent::decodeDocument(std::string_view text,
                                                                std::size_t readableBeyond) {
    // An archive may come from anywhere: it is read with the limits of outside text.
    const JsonCoderSettings settings = JsonCoderSettings::iso8601().fromOutside();
    const JsonDocument document = JsonDocument::parse(text, readableBeyond);
    return document.root(settings).decode<ZerezozuDocumentContent>();
}

std::string ZerezozuDocumentContent::folderName(std::string_view appName, std::string_view stamp) {
    std::string name(appName);
    name += '-';
    name += stamp;
    return name;
}

std::string ZerezozuDocumentContent::archiveFileName(std::string_view appName,
                                                     std::string_view stamp,
                                                     std::string_view uuid) {
    std::string name = folderName(appName, stamp);
    name += '-';
    name += uuid;
    name += '.';
    name += fileExtension;
    return name;
}

std::filesystem::path ZerezozuDocumentContent::exportArchive(const std::filesystem::path &folder,
                                                             std::string_view appName) const {
    return writeArchive(folder, appName, encodeDocument());
}

std::filesystem::path ZerezozuDocumentContent::exportArchive(const UserData &userData,
                                                             const ZerezozuCore::Date &exportDate,
                                                             const std::filesystem::path &folder,
                                                             std::string_view appName) {
    return writeArchive(
        folder, appName,
        JsonEncoder(JsonCoderSettings::iso8601())
            .encode(ArchiveDocument{1, exportDate, userData.zerezozuList(), userData.tags()}));
}

std::filesystem::path ZerezozuDocumentContent::writeArchive(const std::filesystem::path &folder,
                                                            std::string_view appName,
                                                            std::string document) {
    const QString stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd'T'HH-mm-ss"));
    const std::string folder_ = folderName(appName, stamp.toStdString());

    const std::string uuid =
        QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
    const std::filesystem::path archive =
        folder / archiveFileName(appName, stamp.toStdString(), uuid);
    try {
        if (document.size() > maximumDocumentSize()) {
            // The import would refuse it: a backup that cannot be restored is no backup.
            throw std::length_error(
                "The user data is larger than an archive may hold (" +
                std::to_string(maximumDocumentSize() / Platform::UntrustedFile::mebibyte) +
                " MiB)");
        }
        std::filesystem::create_directories(folder);
        // Moved in, not copied (a list made from braces copies its elements); the fastest
        // level writes a large store's archive in a fraction of the time.
        std::vector<ZipArchive::Entry> entries;
        entries.push_back({folder_ + "/", {}});
        entries.push_back({folder_ + "/" + std::string(documentFileName), std::move(document)});
        ZipArchive::write(archive, entries, ZipArchive::Compression::fastest);
    } catch (const std::exception &failure) {
        Log::error("Failed to zip user data", &failure, zerezozuDocumentContentLog);
        throw ZerezozuStoreError("Failed to zip user data");
    }
    Log::info("Zip user data to " + fileURLText(archive), zerezozuDocumentContentLog);
    return archive;
}

ZerezozuDocumentContent ZerezozuDocumentContent::readArchive(const std::filesystem::path &path) {
    std::error_code status;
    if (!std::filesystem::is_regular_file(path, status)) {
        throw std::filesystem::filesystem_error(
            "The file does not exist", path,
            std::make_error_code(std::errc::no_such_file_or_directory));
    }
    std::optional<std::string> document;
    try {
        // The document may be as large as the largest store; the reader's ratio still holds
        // (a real archive compresses a few times, a bomb hundreds), and an entry is inflated
        // no further than the size it declares, which is at most that.
        ZipArchive::Limits limits;
        limits.maximumEntrySize = maximumDocumentSize();
        limits.maximumTotalSize =
            std::max(limits.maximumTotalSize, maximumDocumentSize() + (1u << 20));
        document = ZipArchive::readFile(path, documentFileName, limits);
    } catch (const ZipArchive::Error &failure) {
        Log::error("Unzip user data failed", &failure, zerezozuDocumentContentLog);
        throw;
    }
    Log::info("Unzip user data successfully: " + path.string(), zerezozuDocumentContentLog);
    if (!document) {
        const ZerezozuStoreError failure("Invalid backup file");
        Log::error("The archive holds no " + std::string(documentFileName), &failure,
                   zerezozuDocumentContentLog);
        throw failure;
    }
    Log::info("User data JSON file: " + fileURLText(path) + "#" + std::string(documentFileName),
              zerezozuDocumentContentLog);
    ZerezozuDocumentContent content;
    try {
        // Read where it was inflated: the reader leaves the parser's padding past its end.
        content = decodeDocument(*document, document->capacity() - document->size());
    } catch (const ZerezozuCore::DecodingError &failure) {
        Log::error("Decode user data failed", &failure, zerezozuDocumentContentLog);
        throw;
    }
    document.reset();
    Log::info("Decoded user data successfully", zerezozuDocumentContentLog);
    content.decisions = withoutRecordData(std::move(content.decisions));
    content.tags = withoutRecordData(std::move(content.tags));
    return content;
}
