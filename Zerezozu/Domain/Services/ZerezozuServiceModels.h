#pragma once

#include "ZerezozuCore/Date.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/Zerezozu.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The records the backend client exchanges with the backend for signing in, shared decisions
// and the public gallery. Keys are spelled out per field (snake_case); keys a record does not
// list are ignored when reading. A required field that is missing, null or of the wrong type
// fails the whole reply; an optional one reads as absent when missing or null and is left out
// when written while absent. Dates take the coder's date form: ISO 8601 text in replies,
// seconds since 2001 in request bodies.

// A kind of sign-in method. Reading a string outside the eight raw values gives `unknown`.
enum class AuthType { wechat, apple, google, facebook, qq, alipay, tiktok, unknown };

std::string_view rawValue(AuthType type);
// The case of an exact raw value; none for any other text.
std::optional<AuthType> authTypeFromRawValue(std::string_view rawValue);

// The device a sign-in request comes from, filled in when the request is built.
struct DeviceInfo {
    static constexpr std::string_view typeName = "DeviceInfo";

    std::string brand;
    std::string model;
    std::string os;

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
    static DeviceInfo decode(const ZerezozuCore::JsonValue &value);
    friend bool operator==(const DeviceInfo &, const DeviceInfo &) = default;
};

// The body of a sign-in and of linking a further method. `authInfo` is the provider's payload
// in its own coding.
struct AuthRequestBody {
    static constexpr std::string_view typeName = "AuthRequestBody";

    AuthType authType;
    ZerezozuCore::Json authInfo;
    DeviceInfo deviceInfo;

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
    static AuthRequestBody decode(const ZerezozuCore::JsonValue &value);
};

// The reply of operations whose answer carries nothing the app uses: any JSON value reads as
// one, and it is written as an empty object.
struct BasicResponse {
    static constexpr std::string_view typeName = "BasicResponse";

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &) const {
        return ZerezozuCore::Json::object();
    }
    static BasicResponse decode(const ZerezozuCore::JsonValue &) { return {}; }
};

// The kind of share the app asks for. Any other string fails to read.
enum class ZerezozuShareType { link, publication };

std::string_view rawValue(ZerezozuShareType type);
std::optional<ZerezozuShareType> shareTypeFromRawValue(std::string_view rawValue);

// The body of creating a shared decision.
struct CreateZerezozuRequestBody {
    static constexpr std::string_view typeName = "CreateZerezozuRequestBody";

    ZerezozuCore::Zerezozu zerezozu;
    ZerezozuShareType shareType;

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
    static CreateZerezozuRequestBody decode(const ZerezozuCore::JsonValue &value);
};

// The server's state of a shared or public decision. Reading another string gives `unknown`.
enum class ZerezozuState { shared, pending, published, rejected, unknown };

std::string_view rawValue(ZerezozuState state);
std::optional<ZerezozuState> stateFromRawValue(std::string_view rawValue);

// One public decision in a gallery page.
struct ZerezozuListItem {
    static constexpr std::string_view typeName = "ZerezozuListItem";

    std::string id;
    std::optional<std::string> icon;
    std::string name;
    std::optional<std::string> description;
    ZerezozuState state;
    bool isFeatured;
    std::optional<std::int64_t> optionCount;
    std::int64_t saveCount;
    std::int64_t likeCount;
    std::optional<ZerezozuCore::Date> publishedAt;
    ZerezozuCore::Date createdAt;
    ZerezozuCore::Date updatedAt;
    std::string shareLink;

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
    static ZerezozuListItem decode(const ZerezozuCore::JsonValue &value);
};

// One shared or public decision with its content and the two flags of the asking user.
struct ZerezozuDetail {
    static constexpr std::string_view typeName = "ZerezozuDetail";

    std::string id;
    std::optional<std::string> icon;
    std::string name;
    std::optional<std::string> description;
    ZerezozuCore::Zerezozu detail;
    std::optional<std::string> language;
    ZerezozuState state;
    bool isFeatured;
    std::int64_t saveCount;
    std::int64_t likeCount;
    bool isSaved;
    bool isLiked;
    std::optional<ZerezozuCore::Date> publishedAt;
    ZerezozuCore::Date createdAt;
    ZerezozuCore::Date updatedAt;
    std::string shareLink;

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
    static ZerezozuDetail decode(const ZerezozuCore::JsonValue &value);
};

// The cursor state of one page.
struct PaginationInfo {
    static constexpr std::string_view typeName = "PaginationInfo";

    std::optional<std::string> nextCursor;
    bool hasMore;
    std::int64_t pageSize;

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
    static PaginationInfo decode(const ZerezozuCore::JsonValue &value);
};

// One page of items; one item that does not read fails the page.
template<class Item>
struct PaginatedResponse {
    static constexpr std::string_view typeName = "PaginatedResponse";

    std::vector<Item> data;
    PaginationInfo pagination;

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const {
        return ZerezozuCore::JsonObjectWriter(encoder)
            .encode("data", data)
            .encode("pagination", pagination)
            .take();
    }
    static PaginatedResponse decode(const ZerezozuCore::JsonValue &value) {
        const ZerezozuCore::JsonObject object = value.object();
        if (const auto &limits = value.settings().limits) {
            object.limitArraySize("data", limits->maximumDecisions, "decisions");
        }
        return PaginatedResponse{
            .data = object.decode<std::vector<Item>>("data"),
            .pagination = object.decode<PaginationInfo>("pagination"),
        };
    }
};

namespace ZerezozuCore {

template<>
struct JsonTypeName<AuthType> {
    static std::string name() { return "AuthType"; }
};
template<>
struct JsonCoding<AuthType> {
    static Json encode(AuthType type, const JsonEncoder &) { return std::string(rawValue(type)); }
    static AuthType decode(const JsonValue &value);
};

template<>
struct JsonTypeName<ZerezozuShareType> {
    static std::string name() { return "ZerezozuShareType"; }
};
template<>
struct JsonCoding<ZerezozuShareType> {
    static Json encode(ZerezozuShareType type, const JsonEncoder &) {
        return std::string(rawValue(type));
    }
    static ZerezozuShareType decode(const JsonValue &value);
};

template<>
struct JsonTypeName<ZerezozuState> {
    static std::string name() { return "ZerezozuState"; }
};
template<>
struct JsonCoding<ZerezozuState> {
    static Json encode(ZerezozuState state, const JsonEncoder &) {
        return std::string(rawValue(state));
    }
    static ZerezozuState decode(const JsonValue &value);
};

// The reply of the operations that answer nothing: the literal null reads as none, any other
// JSON value as an empty BasicResponse.
template<>
struct JsonCoding<std::optional<BasicResponse>> {
    static Json encode(const std::optional<BasicResponse> &value, const JsonEncoder &encoder) {
        return value ? value->encode(encoder) : Json();
    }
    static std::optional<BasicResponse> decode(const JsonValue &value) {
        if (value.isNull()) {
            return std::nullopt;
        }
        return BasicResponse::decode(value);
    }
};

} // namespace ZerezozuCore
