/*
 * Converts the account and its linked sign-in methods to and from JSON, and edits the list of
 * methods. The edits change authList in memory and save nothing, so the caller has to store the
 * account afterwards. The keys in each encode and decode pair must stay the same, or records
 * written earlier no longer read back.
 */
#include "Zerezozu/Domain/Services/User.h"

#include <algorithm>
#include <utility>

using ZerezozuCore::Json;
using ZerezozuCore::JsonEncoder;
using ZerezozuCore::JsonObject;
using ZerezozuCore::JsonObjectWriter;
using ZerezozuCore::JsonValue;

Json Auth::encode(const JsonEncoder &encoder) const {
    return JsonObjectWriter(encoder)
        .encode("id", id)
        .encode("type", type)
        .encodeIfPresent("name", name)
        .encodeIfPresent("avatar", avatar)
        .take();
}

// A missing name or avatar reads as none, whereas id and type must be present.
Auth Auth::decode(const JsonValue &value) {
    const JsonObject object = value.object();
    return Auth{
        .id = object.decode<std::string>("id"),
        .type = object.decode<AuthType>("type"),
        .name = object.decodeIfPresent<std::string>("name"),
        .avatar = object.decodeIfPresent<std::string>("avatar"),
    };
}

// An existing method of the type keeps its id, name and avatar; to replace it, call removeAuth
// first.
void User::addAuth(Auth auth) {
    if (this->auth(auth.type)) {
        return;
    }
    authList.push_back(std::move(auth));
}

void User::removeAuth(AuthType type) {
    const auto found = std::find_if(authList.begin(), authList.end(),
                                    [type](const Auth &auth) { return auth.type == type; });
    if (found != authList.end()) {
        authList.erase(found);
    }
}

// Returns a copy, so changing the result leaves authList as it was.
std::optional<Auth> User::auth(AuthType type) const {
    const auto found = std::find_if(authList.begin(), authList.end(),
                                    [type](const Auth &auth) { return auth.type == type; });
    if (found == authList.end()) {
        return std::nullopt;
    }
    return *found;
}

Json User::encode(const JsonEncoder &encoder) const {
    return JsonObjectWriter(encoder)
        .encode("id", id)
        .encode("session_id", sessionID)
        .encode("auth_list", authList)
        .encode("region", region)
        .take();
}

User User::decode(const JsonValue &value) {
    const JsonObject object = value.object();
    return User{
        .id = object.decode<std::string>("id"),
        .sessionID = object.decode<std::string>("session_id"),
        .authList = object.decode<std::vector<Auth>>("auth_list"),
        .region = object.decode<Region>("region"),
    };
}
