#include "Platform/Cloud/SystemFields.h"

#include <exception>

namespace Platform::Cloud {

using ZerezozuCore::Bytes;
using ZerezozuCore::Date;
using ZerezozuCore::Json;

Bytes SystemFields::archived() const {
    Json json = Json::object();
    json["recordType"] = recordType;
    json["recordName"] = recordID.recordName;
    json["zoneName"] = recordID.zoneID.zoneName;
    json["ownerName"] = recordID.zoneID.ownerName;
    json["changeTag"] = changeTag;
    json["creationDate"] = creationDate.timeIntervalSinceReferenceDate();
    json["modificationDate"] = modificationDate.timeIntervalSinceReferenceDate();
    const std::string text = json.dump();
    return Bytes(text.begin(), text.end());
}

std::optional<SystemFields> SystemFields::unarchived(const Bytes &bytes) {
    const Json json = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    const auto text = [&json](const char *key) -> std::optional<std::string> {
        const auto found = json.find(key);
        if (found == json.end() || !found->is_string()) {
            return std::nullopt;
        }
        return found->get<std::string>();
    };
    const auto date = [&json](const char *key) -> std::optional<Date> {
        const auto found = json.find(key);
        if (found == json.end() || !found->is_number()) {
            return std::nullopt;
        }
        return Date::fromTimeIntervalSinceReferenceDate(found->get<double>());
    };
    const auto type = text("recordType");
    const auto name = text("recordName");
    const auto zone = text("zoneName");
    const auto owner = text("ownerName");
    const auto tag = text("changeTag");
    const auto created = date("creationDate");
    const auto modified = date("modificationDate");
    if (!type || !name || !zone || !owner || !tag || !created || !modified || name->empty()) {
        return std::nullopt;
    }
    return SystemFields{*type, RecordID{*name, RecordZoneID{*zone, *owner}}, *tag, *created,
                        *modified};
}

std::optional<Record> recordFromSystemFields(const Bytes &bytes) {
    const std::optional<SystemFields> fields = SystemFields::unarchived(bytes);
    if (!fields) {
        return std::nullopt;
    }
    Record record(fields->recordType, fields->recordID);
    record.setSystemFields(bytes);
    return record;
}

std::optional<std::string> changeTagOf(const Record &record) {
    if (record.systemFields().empty()) {
        return std::nullopt;
    }
    const std::optional<SystemFields> fields = SystemFields::unarchived(record.systemFields());
    return fields ? std::optional<std::string>(fields->changeTag) : std::nullopt;
}

} // namespace Platform::Cloud
