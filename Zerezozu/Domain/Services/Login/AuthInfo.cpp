/*
 * Converts the sign-in payloads and the WeChat launch payload to and from JSON, each encode()
 * paired with a decode() that uses the same keys. The keys are the format seen outside the app, so
 * a member can be renamed freely but its key cannot. Required fields are always written, while an
 * empty optional leaves its key out.
 */
#include "Zerezozu/Domain/Services/Login/AuthInfo.h"

using ZerezozuCore::Json;
using ZerezozuCore::JsonEncoder;
using ZerezozuCore::JsonObject;
using ZerezozuCore::JsonObjectWriter;
using ZerezozuCore::JsonValue;

// Without an e-mail and a name the object has just three keys: "auth_code", "user_id" and
// "id_token".
Json AppleAuthInfo::encode(const JsonEncoder &encoder) const {
    return JsonObjectWriter(encoder)
        .encode("auth_code", authCode)
        .encode("user_id", userID)
        .encode("id_token", idToken)
        .encodeIfPresent("email", email)
        .encodeIfPresent("name", name)
        .take();
}

// A missing "email" or "name" reads as an empty optional, which mirrors how encode() leaves them
// out.
AppleAuthInfo AppleAuthInfo::decode(const JsonValue &value) {
    const JsonObject object = value.object();
    return AppleAuthInfo{
        .authCode = object.decode<std::string>("auth_code"),
        .userID = object.decode<std::string>("user_id"),
        .idToken = object.decode<std::string>("id_token"),
        .email = object.decodeIfPresent<std::string>("email"),
        .name = object.decodeIfPresent<std::string>("name"),
    };
}

// Only the ID token is required; the access and refresh tokens are written when there is one.
Json GoogleAuthInfo::encode(const JsonEncoder &encoder) const {
    return JsonObjectWriter(encoder)
        .encode("id_token", idToken)
        .encodeIfPresent("access_token", accessToken)
        .encodeIfPresent("refresh_token", refreshToken)
        .take();
}

GoogleAuthInfo GoogleAuthInfo::decode(const JsonValue &value) {
    const JsonObject object = value.object();
    return GoogleAuthInfo{
        .idToken = object.decode<std::string>("id_token"),
        .accessToken = object.decodeIfPresent<std::string>("access_token"),
        .refreshToken = object.decodeIfPresent<std::string>("refresh_token"),
    };
}

// Serves WeChat and Alipay alike, as both payload names are aliases of this type: a key changed
// here changes for both.
Json AuthCodeInfo::encode(const JsonEncoder &encoder) const {
    return JsonObjectWriter(encoder).encode("auth_code", authCode).take();
}

AuthCodeInfo AuthCodeInfo::decode(const JsonValue &value) {
    return AuthCodeInfo{.authCode = value.object().decode<std::string>("auth_code")};
}

Json WechatLaunchPayload::encode(const JsonEncoder &encoder) const {
    return JsonObjectWriter(encoder).encode("url", url).take();
}

// Takes the text as it stands; whether it forms a URL is not checked here.
WechatLaunchPayload WechatLaunchPayload::decode(const JsonValue &value) {
    return WechatLaunchPayload{.url = value.object().decode<std::string>("url")};
}
