#pragma once

#include "Zerezozu/Domain/Models/Region.h"
#include "Zerezozu/Domain/Services/ZerezozuServiceModels.h"
#include "ZerezozuCore/JsonCoding.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One sign-in method linked to the account.
struct Auth {
    static constexpr std::string_view typeName = "Auth";

    std::string id;
    AuthType type;
    std::optional<std::string> name;
    std::optional<std::string> avatar;

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
    static Auth decode(const ZerezozuCore::JsonValue &value);
    friend bool operator==(const Auth &, const Auth &) = default;
};

// The signed-in account as the backend returns it on sign-in, which is also the form the login
// manager keeps: its id, the session the backend client sends with every request, the linked
// sign-in methods in server order and the account's region. Every field is required; an unknown
// region fails the whole record.
struct User {
    static constexpr std::string_view typeName = "User";

    std::string id;
    std::string sessionID;
    std::vector<Auth> authList;
    Region region = Region::global;

    // Appends the method unless one of its type is linked already.
    void addAuth(Auth auth);
    // Removes the first method of the type; nothing when there is none.
    void removeAuth(AuthType type);
    // The first method of the type, or none.
    std::optional<Auth> auth(AuthType type) const;

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
    static User decode(const ZerezozuCore::JsonValue &value);
    friend bool operator==(const User &, const User &) = default;
};
