#pragma once

#include "Platform/Cloud/RecordID.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreEffect.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreReducer.h"
#include "ZerezozuCore/Date.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/Tag.h"
#include "ZerezozuCore/UserData.h"
#include "ZerezozuCore/Zerezozu.h"
#include "tests/Support/FileText.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace StoreTest {

inline ZerezozuCore::Date date(double seconds) {
    return ZerezozuCore::Date::fromTimeIntervalSinceReferenceDate(seconds);
}

// A decision with the bookkeeping fields the store's rules look at.
inline ZerezozuCore::Zerezozu decision(const std::string &id,
                                       std::optional<std::string> rank = std::nullopt,
                                       std::optional<std::vector<std::string>> tags = std::nullopt,
                                       double created = 100) {
    return ZerezozuCore::Zerezozu(
        {.id = id,
         .name = "Decision " + id,
         .options = {ZerezozuCore::Option({.id = id + "-1", .name = "Yes"}),
                     ZerezozuCore::Option({.id = id + "-2", .name = "No"})},
         .tags = std::move(tags),
         .language = "en",
         .createdAt = date(created),
         .updatedAt = date(created),
         .rank = std::move(rank)});
}

inline ZerezozuCore::Tag tag(const std::string &id,
                             std::optional<std::string> rank = std::nullopt) {
    ZerezozuCore::Tag made(id, "Tag " + id, std::nullopt, std::move(rank));
    made.setCreatedAt(date(100));
    made.setUpdatedAt(date(100));
    return made;
}

inline ZerezozuCore::UserData userData(std::vector<ZerezozuCore::Zerezozu> list,
                                       std::vector<ZerezozuCore::Tag> tags = {},
                                       std::optional<std::string> selected = std::nullopt) {
    ZerezozuCore::UserData data;
    data.setZerezozuList(std::move(list));
    data.setTags(std::move(tags));
    data.setSelectedZerezozuID(std::move(selected));
    return data;
}

inline Platform::Cloud::RecordID recordID(const std::string &id) {
    return ZerezozuStoreReducer::recordID(id);
}

inline std::vector<std::string> descriptions(const std::vector<ZerezozuStoreEffect> &effects) {
    std::vector<std::string> texts;
    for (const ZerezozuStoreEffect &effect : effects) {
        texts.push_back(effect.description());
    }
    return texts;
}

// The JSON of the user data, which holds every field (equality of records leaves dates and
// ranks out).
inline std::string json(const ZerezozuCore::UserData &data) {
    return ZerezozuCore::JsonEncoder().encode(data);
}

inline std::string fixture(const std::string &name) {
    return readFile(std::filesystem::path(WHEELWISE_TEST_FIXTURES) / "store" / name);
}

} // namespace StoreTest
