#include "Zerezozu/Domain/Store/Syncable.h"

#include "Platform/Cloud/SystemFields.h"
#include "ZerezozuCore/Date.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

using Platform::Cloud::Record;
using Platform::Cloud::RecordID;
using Platform::Cloud::RecordValues;
using Platform::Cloud::RecordZoneID;
using Platform::Cloud::Reference;
using ZerezozuCore::Date;
using ZerezozuCore::Option;
using ZerezozuCore::Tag;
using ZerezozuCore::Zerezozu;

namespace SyncableRecords {

RecordZoneID zoneID() {
    return RecordZoneID{std::string(zoneName)};
}

RecordID recordID(std::string_view modelID) {
    return RecordID{std::string(modelID), zoneID()};
}

ZerezozuCore::Bytes archivedSystemFields(const Record &record) {
    return record.systemFields();
}

} // namespace SyncableRecords

namespace {

// None for a record the server never saw (no system fields to keep).
std::optional<ZerezozuCore::Bytes> recordDataOf(const Record &record) {
    if (record.systemFields().empty()) {
        return std::nullopt;
    }
    return SyncableRecords::archivedSystemFields(record);
}

Date serverTime(const Record &record) {
    return record.encryptedValues().get<Date>("updatedAt").value_or(Date::distantPast());
}

template<class Model>
Record makeRecordFor(const Model &model) {
    std::optional<Record> record;
    if (model.recordData()) {
        record = Platform::Cloud::recordFromSystemFields(*model.recordData());
    }
    if (!record) {
        record.emplace(std::string(Syncable<Model>::recordType), recordIDOf(model));
    }
    Syncable<Model>::write(model, *record);
    return std::move(*record);
}

} // namespace

// ---- Zerezozu ----------------------------------------------------------------------------------

Zerezozu Syncable<Zerezozu>::make(std::string id) {
    return Zerezozu({.id = std::move(id)});
}

Zerezozu Syncable<Zerezozu>::fromRecord(const Record &record) {
    Zerezozu model = make(record.recordID().recordName);
    merge(model, record);
    model.setRecordData(recordDataOf(record));
    return model;
}

void Syncable<Zerezozu>::merge(Zerezozu &model, const Record &record) {
    const RecordValues &values = record.encryptedValues();
    model.setIcon(values.get<std::string>("icon"));
    if (auto name = values.get<std::string>("name")) {
        model.setName(std::move(*name));
    }
    if (auto strings = values.get<std::vector<std::string>>("options")) {
        std::vector<Option> options;
        for (const std::string &text : *strings) {
            if (auto option = Option::fromJson(text)) {
                options.push_back(std::move(*option));
            }
        }
        model.setOptions(std::move(options));
    }
    std::vector<std::string> tags;
    if (auto references = record.values().get<std::vector<Reference>>("tags")) {
        for (const Reference &reference : *references) {
            tags.push_back(reference.recordID.recordName);
        }
    }
    model.setTags(std::move(tags));
    if (auto allowRepeats = values.get<bool>("allowRepeats")) {
        model.setAllowRepeats(allowRepeats);
    }
    if (auto hideWeights = values.get<bool>("hideWeights")) {
        model.setHideWeights(hideWeights);
    }
    if (auto language = values.get<std::string>("language")) {
        model.setLanguage(std::move(language));
    }
    if (auto rank = values.get<std::string>("rank")) {
        model.setRank(std::move(rank));
    }
    // The dates as they are: a missing key leaves the date unset.
    model.setCreatedAt(values.get<Date>("createdAt"));
    model.setUpdatedAt(values.get<Date>("updatedAt"));
    model.setLastUsedAt(values.get<Date>("lastUsedAt"));
}

void Syncable<Zerezozu>::update(Zerezozu &model, const Record &record) {
    const std::optional<Date> localUse = model.lastUsedAt();
    const Date localTime = model.updatedAt().value_or(Date::distantPast());
    if (serverTime(record) > localTime) {
        merge(model, record);
        if (localUse && *localUse > model.lastUsedAt().value_or(Date::distantPast())) {
            model.setLastUsedAt(localUse);
        }
    } else if (const auto serverUse = record.encryptedValues().get<Date>("lastUsedAt");
               serverUse && *serverUse > model.lastUsedAt().value_or(Date::distantPast())) {
        model.setLastUsedAt(serverUse);
    }
    model.setRecordData(recordDataOf(record));
}

void Syncable<Zerezozu>::write(const Zerezozu &model, Record &record) {
    RecordValues &values = record.encryptedValues();
    values.set("icon", model.icon());
    values.set("name", Platform::Cloud::RecordValue(model.name()));
    std::vector<std::string> options;
    for (const Option &option : model.options()) {
        if (auto text = option.toJson()) {
            options.push_back(std::move(*text));
        }
    }
    values.set("options", Platform::Cloud::RecordValue(std::move(options)));
    if (model.tags()) {
        std::vector<Reference> references;
        for (const std::string &tag : *model.tags()) {
            references.push_back(
                Reference{SyncableRecords::recordID(tag), Reference::Action::none});
        }
        record.values().set("tags", Platform::Cloud::RecordValue(std::move(references)));
    } else {
        record.values().remove("tags");
    }
    values.set("allowRepeats", model.allowRepeats());
    values.set("hideWeights", model.hideWeights());
    values.set("language", model.language());
    values.set("createdAt", model.createdAt());
    values.set("updatedAt", model.updatedAt());
    values.set("lastUsedAt", model.lastUsedAt());
    values.set("rank", model.rank());
}

// ---- Tag ---------------------------------------------------------------------------------------

Tag Syncable<Tag>::make(std::string id) {
    return Tag(std::move(id), std::string());
}

Tag Syncable<Tag>::fromRecord(const Record &record) {
    Tag model = make(record.recordID().recordName);
    merge(model, record);
    model.setRecordData(recordDataOf(record));
    return model;
}

void Syncable<Tag>::merge(Tag &model, const Record &record) {
    // Unlike a decision, a tag keeps what the record lacks, dates included.
    const RecordValues &values = record.encryptedValues();
    if (auto name = values.get<std::string>("name")) {
        model.setName(std::move(*name));
    }
    if (auto color = values.get<std::string>("color")) {
        model.setColor(std::move(color));
    }
    if (auto createdAt = values.get<Date>("createdAt")) {
        model.setCreatedAt(createdAt);
    }
    if (auto updatedAt = values.get<Date>("updatedAt")) {
        model.setUpdatedAt(updatedAt);
    }
    if (auto rank = values.get<std::string>("rank")) {
        model.setRank(std::move(rank));
    }
}

void Syncable<Tag>::update(Tag &model, const Record &record) {
    if (serverTime(record) > model.updatedAt().value_or(Date::distantPast())) {
        merge(model, record);
    }
    model.setRecordData(recordDataOf(record));
}

void Syncable<Tag>::write(const Tag &model, Record &record) {
    RecordValues &values = record.encryptedValues();
    values.set("name", Platform::Cloud::RecordValue(model.name()));
    values.set("color", model.color());
    values.set("createdAt", model.createdAt());
    values.set("updatedAt", model.updatedAt());
    values.set("rank", model.rank());
}

template<>
Record makeRecord(const Zerezozu &model) {
    return makeRecordFor(model);
}

template<>
Record makeRecord(const Tag &model) {
    return makeRecordFor(model);
}
