#pragma once

#include "ZerezozuCore/JsonCoding.h"

#include <optional>
#include <string>
#include <string_view>

// The sign-in payloads of the providers, each sent as "auth_info" as it is written here.

struct AppleAuthInfo {
    static constexpr std::string_view typeName = "AppleAuthInfo";

    std::string authCode;
    std::string userID;
    std::string idToken;
    std::optional<std::string> email{};
    std::optional<std::string> name{};

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
    static AppleAuthInfo decode(const ZerezozuCore::JsonValue &value);
    friend bool operator==(const AppleAuthInfo &, const AppleAuthInfo &) = default;
};

struct GoogleAuthInfo {
    static constexpr std::string_view typeName = "GoogleAuthInfo";

    std::string idToken;
    std::optional<std::string> accessToken{};
    std::optional<std::string> refreshToken{};

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
    static GoogleAuthInfo decode(const ZerezozuCore::JsonValue &value);
    friend bool operator==(const GoogleAuthInfo &, const GoogleAuthInfo &) = default;
};

// The authorization code of WeChat or Alipay, which the backend redeems.
struct AuthCodeInfo {
    static constexpr std::string_view typeName = "AuthCodeInfo";

    std::string authCode;

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
    static AuthCodeInfo decode(const ZerezozuCore::JsonValue &value);
    friend bool operator==(const AuthCodeInfo &, const AuthCodeInfo &) = default;
};
using WechatAuthInfo = AuthCodeInfo;
using AlipayAuthInfo = AuthCodeInfo;

// What a WeChat message that launches the app carries as its extension info.
struct WechatLaunchPayload {
    static constexpr std::string_view typeName = "WechatLaunchPayload";

    std::string url;

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
    static WechatLaunchPayload decode(const ZerezozuCore::JsonValue &value);
};
