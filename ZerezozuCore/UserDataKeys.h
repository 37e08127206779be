#pragma once

#include "ZerezozuCore/JsonCoding.h"

#include <optional>
#include <string>
#include <string_view>

// The keys of the user data's JSON and its lenient read of the selection, shared by its decoder
// and the app group's index of the session, which must read the selection exactly as it does.
namespace ZerezozuCore::UserDataKeys {

inline constexpr std::string_view zerezozuListKey = "zerezozuList";
inline constexpr std::string_view tagsKey = "tags";
inline constexpr std::string_view selectedZerezozuIDKey = "selectedZerezozuID";
inline constexpr std::string_view spinOffsetKey = "spinOffset";

// The selection as UserData::decode reads it: none when it is missing, null or no string.
std::optional<std::string> selection(const JsonObject &userData);

} // namespace ZerezozuCore::UserDataKeys
