#include "Platform/Cloud/RecordValuesCoding.h"

#include "ZerezozuCore/JsonCoding.h"

#include <variant>

namespace Platform::Cloud {

using ZerezozuCore::Bytes;
using ZerezozuCore::Date;
using ZerezozuCore::Json;

namespace {

Json encodeReference(const Reference &reference) {
    return Json{{"recordName", reference.recordID.recordName},
                {"zoneName", reference.recordID.zoneID.zoneName},
                {"ownerName", reference.recordID.zoneID.ownerName},
                {"deleteSelf", reference.action == Reference::Action::deleteSelf}};
}

std::optional<Reference> decodeReference(const Json &json) {
    if (!json.is_object()) {
        return std::nullopt;
    }
    const auto name = json.find("recordName");
    const auto zone = json.find("zoneName");
    const auto owner = json.find("ownerName");
    const auto deleteSelf = json.find("deleteSelf");
    if (name == json.end() || !name->is_string() || zone == json.end() || !zone->is_string() ||
        owner == json.end() || !owner->is_string() || deleteSelf == json.end() ||
        !deleteSelf->is_boolean()) {
        return std::nullopt;
    }
    return Reference{RecordID{name->get<std::string>(),
                              RecordZoneID{zone->get<std::string>(), owner->get<std::string>()}},
                     deleteSelf->get<bool>() ? Reference::Action::deleteSelf
                                             : Reference::Action::none};
}

struct Encoder {
    Json operator()(bool value) const { return {{"bool", value}}; }
    Json operator()(std::int64_t value) const { return {{"int", value}}; }
    Json operator()(double value) const { return {{"double", value}}; }
    Json operator()(const std::string &value) const { return {{"string", value}}; }
    Json operator()(const Date &value) const {
        return {{"date", value.timeIntervalSinceReferenceDate()}};
    }
    Json operator()(const Bytes &value) const {
        return {{"bytes", ZerezozuCore::base64Encode(value)}};
    }
    Json operator()(const std::vector<std::string> &value) const { return {{"strings", value}}; }
    Json operator()(const Reference &value) const {
        return {{"reference", encodeReference(value)}};
    }
    Json operator()(const std::vector<Reference> &value) const {
        Json list = Json::array();
        for (const Reference &reference : value) {
            list.push_back(encodeReference(reference));
        }
        return {{"references", list}};
    }
};

std::optional<RecordValue> decodeValue(const Json &json) {
    if (!json.is_object() || json.size() != 1) {
        return std::nullopt;
    }
    const auto &[kind, value] = *json.items().begin();
    if (kind == "bool" && value.is_boolean()) {
        return RecordValue(value.get<bool>());
    }
    if (kind == "int" && value.is_number_integer()) {
        return RecordValue(value.get<std::int64_t>());
    }
    if (kind == "double" && value.is_number()) {
        return RecordValue(value.get<double>());
    }
    if (kind == "string" && value.is_string()) {
        return RecordValue(value.get<std::string>());
    }
    if (kind == "date" && value.is_number()) {
        return RecordValue(Date::fromTimeIntervalSinceReferenceDate(value.get<double>()));
    }
    if (kind == "bytes" && value.is_string()) {
        if (auto bytes = ZerezozuCore::base64Decode(value.get<std::string>())) {
            return RecordValue(std::move(*bytes));
        }
        return std::nullopt;
    }
    if (kind == "strings" && value.is_array()) {
        std::vector<std::string> strings;
        for (const Json &item : value) {
            if (!item.is_string()) {
                return std::nullopt;
            }
            strings.push_back(item.get<std::string>());
        }
        return RecordValue(std::move(strings));
    }
    if (kind == "reference") {
        if (auto reference = decodeReference(value)) {
            return RecordValue(std::move(*reference));
        }
        return std::nullopt;
    }
    if (kind == "references" && value.is_array()) {
        std::vector<Reference> references;
        for (const Json &item : value) {
            auto reference = decodeReference(item);
            if (!reference) {
                return std::nullopt;
            }
            references.push_back(std::move(*reference));
        }
        return RecordValue(std::move(references));
    }
    return std::nullopt;
}

} // namespace

std::string encodeRecordValues(const RecordValues &values) {
    Json object = Json::object();
    for (const std::string &key : values.keys()) {
        object[key] = std::visit(Encoder{}, *values.find(key));
    }
    return object.dump();
}

std::optional<RecordValues> decodeRecordValues(const std::string &text) {
    const Json json = Json::parse(text, nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    RecordValues values;
    for (const auto &[key, value] : json.items()) {
        if (auto decoded = decodeValue(value)) {
            values.set(key, std::move(*decoded));
        }
    }
    return values;
}

} // namespace Platform::Cloud
