#pragma once

#include "ZerezozuCore/Date.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/Tag.h"
#include "ZerezozuCore/UserData.h"
#include "ZerezozuCore/Zerezozu.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// What a user data archive (".wwud") holds: the decisions and tags in list order, when they
// were written, and a format version. The archive is a zip with one folder
// "<app name>-<stamp>" holding "user-data.json", compact JSON with ISO 8601 dates. Records
// never carry their cloud system fields into or out of an archive.
struct ZerezozuDocumentContent {
    static constexpr std::string_view typeName = "ZerezozuDocumentContent";
    static constexpr std::string_view documentFileName = "user-data.json";
    static constexpr std::string_view fileExtension = "wwud";
    // The largest "user-data.json" written or read: the size of the largest store the app
    // loads (ZerezozuStoreFile::maximumSize). The document holds the store's records, without
    // their cloud fields and with dates as text, so it is about the store's size: 100 000
    // decisions of 20 options, as many as an archive may carry, are 120 to 200 MiB. An export
    // of more is refused rather than written, so whatever is backed up can be restored; an
    // archive of more is refused unread.
    static std::uint64_t maximumDocumentSize();
    // Its encode() is one JsonObjectWriter chain, so the archive's text is written without a
    // tree of the whole store.
    static constexpr bool encodesAsOneObject = true;

    int version = 1;
    ZerezozuCore::Date exportDate;
    std::vector<ZerezozuCore::Zerezozu> decisions;
    std::vector<ZerezozuCore::Tag> tags;

    // Version 1, written now, with the user data's lists (their cloud fields cleared).
    static ZerezozuDocumentContent fromUserData(const ZerezozuCore::UserData &userData);

    // Empty user data whose lists are the content's (cloud fields cleared).
    ZerezozuCore::UserData userData() const;
    // The same, with the lists moved out of the content rather than copied.
    ZerezozuCore::UserData takeUserData() &&;

    // The JSON document, and back; decode() throws the DecodingError, also for a document of
    // more decisions or options than text from outside may hold
    // (JsonCoderSettings::outsideLimits). `readableBeyond`: the bytes past the text's end that
    // belong to its buffer (JsonDocument::parse), so that a large document is not copied.
    std::string encodeDocument() const;
    static ZerezozuDocumentContent decodeDocument(std::string_view text,
                                                  std::size_t readableBeyond = 0);

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
    static ZerezozuDocumentContent decode(const ZerezozuCore::JsonValue &value);

    // The archive's folder and file names: "<app name>-<stamp>" and that, "-", an upper-case
    // UUID and ".wwud". The stamp is the local time as "yyyy-MM-dd'T'HH-mm-ss".
    static std::string folderName(std::string_view appName, std::string_view stamp);
    static std::string archiveFileName(std::string_view appName, std::string_view stamp,
                                       std::string_view uuid);

    // Writes the archive into `folder` (the app's private temporary folder) and gives its path;
    // the caller owns the file. `appName` is the app's localised display name. Throws
    // ZerezozuStoreError ("Failed to zip user data", also for a document larger than
    // maximumDocumentSize()) or the encoder's error. Any thread.
    std::filesystem::path exportArchive(const std::filesystem::path &folder,
                                        std::string_view appName) const;
    // The same archive as fromUserData(userData) with `exportDate` would write, byte for byte,
    // written from the user data's own lists: nothing of a large store is copied for it.
    static std::filesystem::path exportArchive(const ZerezozuCore::UserData &userData,
                                               const ZerezozuCore::Date &exportDate,
                                               const std::filesystem::path &folder,
                                               std::string_view appName);

    // Reads the archive at `path`: the first "user-data.json" anywhere in it, with the zip
    // reader's checks and ratio, and at most maximumDocumentSize(). Throws a filesystem_error
    // (no such file), ZipArchive::Error (not a zip, or refused: logged "Unzip user data
    // failed"), ZerezozuStoreError ("Invalid backup file", logged) or the DecodingError (logged
    // "Decode user data failed" with its reason). Nothing is written anywhere. Any thread.
    static ZerezozuDocumentContent readArchive(const std::filesystem::path &path);

private:
    static std::filesystem::path writeArchive(const std::filesystem::path &folder,
                                              std::string_view appName, std::string document);
};
