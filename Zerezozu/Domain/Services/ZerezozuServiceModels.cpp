#include "Zerezozu/Domain/Services/ZerezozuServiceModels.h"

#include "Zerezozu/Domain/Services/RawValueTable.h"

using ZerezozuCore::Date;
using ZerezozuCore::Json;
using ZerezozuCore::JsonEncoder;
using ZerezozuCore::JsonObject;
using ZerezozuCore::JsonObjectWriter;
using ZerezozuCore::JsonValue;

namespace {

constexpr RawValueTable<AuthType, 8> authTypes({{
    {AuthType::wechat, "wechat"},
    {AuthType::apple, "apple"},
    {AuthType::google, "google"},
    {AuthType::facebook, "facebook"},
    {AuthType::qq, "qq"},
    {AuthType::alipay, "alipay"},
    {AuthType::tiktok, "tiktok"},
    {AuthType::unknown, "unknown"},
}});

constexpr RawValueTable<ZerezozuShareType, 2> shareTypes({{
    {ZerezozuShareType::link, "link"},
    {ZerezozuShareType::publication, "publication"},
}});

constexpr RawValueTable<ZerezozuState, 5> states({{
    {ZerezozuState::shared, "shared"},
    {ZerezozuState::pending, "pending"},
    {ZerezozuState::published, "published"},
    {ZerezozuState::rejected, "rejected"},
    {ZerezozuState::unknown, "unknown"},
}});

} // namespace

std::string_view rawValue(AuthType type) {
    return authTypes.rawValue(type);
}

std::optional<AuthType> authTypeFromRawValue(std::string_view rawValue) {
    return authTypes.fromRawValue(rawValue);
}

std::string_view rawValue(ZerezozuShareType type) {
    return shareTypes.rawValue(type);
}

std::optional<ZerezozuShareType> shareTypeFromRawValue(std::string_view rawValue) {
    return shareTypes.fromRawValue(rawValue);
}

std::string_view rawValue(ZerezozuState state) {
    return states.rawValue(state);
}

std::optional<ZerezozuState> stateFromRawValue(std::string_view rawValue) {
    return states.fromRawValue(rawValue);
}

Json DeviceInfo::encode(const JsonEncoder &encoder) const {
    return JsonObjectWriter(encoder)
        .encode("brand", brand)
        .encode("model", model)
        .encode("os", os)
        .take();
}

DeviceInfo DeviceInfo::decode(const JsonValue &value) {
    const JsonObject object = value.object();
    return DeviceInfo{
        .brand = object.decode<std::string>("brand"),
        .model = object.decode<std::string>("model"),
        .os = object.decode<std::string>("os"),
    };
}

Json AuthRequestBody::encode(const JsonEncoder &encoder) const {
    return JsonObjectWriter(encoder)
        .encode("auth_type", authType)
        .encode("auth_info", authInfo)
        .encode("device_info", deviceInfo)
        .take();
}

AuthRequestBody AuthRequestBody::decode(const JsonValue &value) {
    const JsonObject object = value.object();
    return AuthRequestBody{
        .authType = object.decode<AuthType>("auth_type"),
        .authInfo = object.decode<Json>("auth_info"),
        .deviceInfo = object.decode<DeviceInfo>("device_info"),
    };
}

Json CreateZerezozuRequestBody::encode(const JsonEncoder &encoder) const {
    return JsonObjectWriter(encoder)
        .encode("zerezozu", zerezozu)
        .encode("share_type", shareType)
        .take();
}

CreateZerezozuRequestBody CreateZerezozuRequestBody::decode(const JsonValue &value) {
    const JsonObject object = value.object();
    return CreateZerezozuRequestBody{
        .zerezozu = object.decode<ZerezozuCore::Zerezozu>("zerezozu"),
        .shareType = object.decode<ZerezozuShareType>("share_type"),
    };
}

Json ZerezozuListItem::encode(const JsonEncoder &encoder) const {
    return JsonObjectWriter(encoder)
        .encode("id", id)
        .encodeIfPresent("icon", icon)
        .encode("name", name)
        .encodeIfPresent("description", description)
        .encode("state", state)
        .encode("is_featured", isFeatured)
        .encodeIfPresent("option_count", optionCount)
        .encode("save_count", saveCount)
        .encode("like_count", likeCount)
        .encodeIfPresent("published_at", publishedAt)
        .encode("created_at", createdAt)
        .encode("updated_at", updatedAt)
        .encode("share_link", shareLink)
        .take();
}

ZerezozuListItem ZerezozuListItem::decode(const JsonValue &value) {
    const JsonObject object = value.object();
    return ZerezozuListItem{
        .id = object.decode<std::string>("id"),
        .icon = object.decodeIfPresent<std::string>("icon"),
        .name = object.decode<std::string>("name"),
        .description = object.decodeIfPresent<std::string>("description"),
        .state = object.decode<ZerezozuState>("state"),
        .isFeatured = object.decode<bool>("is_featured"),
        .optionCount = object.decodeIfPresent<std::int64_t>("option_count"),
        .saveCount = object.decode<std::int64_t>("save_count"),
        .likeCount = object.decode<std::int64_t>("like_count"),
        .publishedAt = object.decodeIfPresent<Date>("published_at"),
        .createdAt = object.decode<Date>("created_at"),
        .updatedAt = object.decode<Date>("updated_at"),
        .shareLink = object.decode<std::string>("share_link"),
    };
}

Json ZerezozuDetail::encode(const JsonEncoder &encoder) const {
    return JsonObjectWriter(encoder)
        .encode("id", id)
        .encodeIfPresent("icon", icon)
        .encode("name", name)
        .encodeIfPresent("description", description)
        .encode("detail", detail)
        .encodeIfPresent("language", language)
        .encode("state", state)
        .encode("is_featured", isFeatured)
        .encode("save_count", saveCount)
        .encode("like_count", likeCount)
        .encode("is_saved", isSaved)
        .encode("is_liked", isLiked)
        .encodeIfPresent("published_at", publishedAt)
        .encode("created_at", createdAt)
        .encode("updated_at", updatedAt)
        .encode("share_link", shareLink)
        .take();
}

ZerezozuDetail ZerezozuDetail::decode(const JsonValue &value) {
    const JsonObject object = value.object();
    return ZerezozuDetail{
        .id = object.decode<std::string>("id"),
        .icon = object.decodeIfPresent<std::string>("icon"),
        .name = object.decode<std::string>("name"),
        .description = object.decodeIfPresent<std::string>("description"),
        .detail = object.decode<ZerezozuCore::Zerezozu>("detail"),
        .language = object.decodeIfPresent<std::string>("language"),
        .state = object.decode<ZerezozuState>("state"),
        .isFeatured = object.decode<bool>("is_featured"),
        .saveCount = object.decode<std::int64_t>("save_count"),
        .likeCount = object.decode<std::int64_t>("like_count"),
        .isSaved = object.decode<bool>("is_saved"),
        .isLiked = object.decode<bool>("is_liked"),
        .publishedAt = object.decodeIfPresent<Date>("published_at"),
        .createdAt = object.decode<Date>("created_at"),
        .updatedAt = object.decode<Date>("updated_at"),
        .shareLink = object.decode<std::string>("share_link"),
    };
}

Json PaginationInfo::encode(const JsonEncoder &encoder) const {
    return JsonObjectWriter(encoder)
        .encodeIfPresent("next_cursor", nextCursor)
        .encode("has_more", hasMore)
        .encode("page_size", pageSize)
        .take();
}

PaginationInfo PaginationInfo::decode(const JsonValue &value) {
    const JsonObject object = value.object();
    return PaginationInfo{
        .nextCursor = object.decodeIfPresent<std::string>("next_cursor"),
        .hasMore = object.decode<bool>("has_more"),
        .pageSize = object.decode<std::int64_t>("page_size"),
    };
}

namespace ZerezozuCore {

AuthType JsonCoding<AuthType>::decode(const JsonValue &value) {
    return decodeRawValue(value, authTypes, "AuthType", AuthType::unknown);
}

ZerezozuShareType JsonCoding<ZerezozuShareType>::decode(const JsonValue &value) {
    return decodeRawValue(value, shareTypes, "ZerezozuShareType");
}

ZerezozuState JsonCoding<ZerezozuState>::decode(const JsonValue &value) {
    return decodeRawValue(value, states, "ZerezozuState", ZerezozuState::unknown);
}

} // namespace ZerezozuCore
