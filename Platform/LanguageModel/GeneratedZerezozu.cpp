/*
 * Describes the answer as a JSON schema and converts it to and from JSON. The keys "icon" and
 * "options" are written out separately in schema(), encode() and decode(), so a rename has to be
 * made in all three, and in the schema's required list.
 */
#include "Platform/LanguageModel/GeneratedZerezozu.h"

namespace Platform {

std::string GeneratedZerezozu::schema() {
    // Built from the inside out: each inner object is finished before it is moved into its parent,
    // because a later change to the local would not reach the schema.
    ZerezozuCore::Json icon = ZerezozuCore::Json::object();
    icon["type"] = "string";
    icon["description"] = iconDescription;

    ZerezozuCore::Json items = ZerezozuCore::Json::object();
    items["type"] = "string";
    ZerezozuCore::Json options = ZerezozuCore::Json::object();
    options["type"] = "array";
    options["description"] = optionsDescription;
    options["items"] = std::move(items);

    ZerezozuCore::Json properties = ZerezozuCore::Json::object();
    properties["icon"] = std::move(icon);
    properties["options"] = std::move(options);

    ZerezozuCore::Json schema = ZerezozuCore::Json::object();
    schema["title"] = typeName;
    schema["type"] = "object";
    schema["properties"] = std::move(properties);
    schema["required"] = ZerezozuCore::Json::array({"icon", "options"});
    return schema.dump();
}

ZerezozuCore::Json GeneratedZerezozu::encode(const ZerezozuCore::JsonEncoder &encoder) const {
    return ZerezozuCore::JsonObjectWriter(encoder)
        .encode("icon", icon)
        .encode("options", options)
        .take();
}

GeneratedZerezozu GeneratedZerezozu::decode(const ZerezozuCore::JsonValue &value) {
    const ZerezozuCore::JsonObject object = value.object();
    return GeneratedZerezozu{
        .icon = object.decode<std::string>("icon"),
        .options = object.decode<std::vector<std::string>>("options"),
    };
}

} // namespace Platform
