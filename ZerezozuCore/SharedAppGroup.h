#pragma once

#include "Platform/Defaults/UserDefaults.h"

#include <optional>
#include <string_view>

// The app-group container the app shares with its extension, and the keys under which the app
// mirrors its data there for the extension to read.
namespace ZerezozuCore::SharedAppGroup {

inline constexpr std::string_view identifier = "group.com.larkfen.zerezozu";

// A new suite object on every call, so each read sees the file as it is now; none when the
// suite cannot be opened.
std::optional<Platform::UserDefaults> userDefaults();

namespace Key {
// The JSON of UserData, the same bytes as the store file.
inline constexpr std::string_view userData = "session";
// Where each decision of the "session" bytes sits in them (SessionIndex), so the extension can
// read one without decoding them all. Of no use without the session it describes.
inline constexpr std::string_view userDataIndex = "sessionIndex";
// The JSON of the app's preferences.
inline constexpr std::string_view preference = "preference";
// The JSON of the decision list's sort type.
inline constexpr std::string_view wheelSortBy = "wheelSortBy";
} // namespace Key

} // namespace ZerezozuCore::SharedAppGroup
