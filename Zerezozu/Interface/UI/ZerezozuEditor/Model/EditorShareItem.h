#pragma once

#include "ZerezozuCore/Zerezozu.h"

#include <string>
#include <string_view>

// What the editor's share command hands on: the decision as the editor holds it, under a new
// id, from the editor. The share panel turns it into its own share item.
struct EditorShareItem {
    static constexpr std::string_view source = "editor";

    std::string id;
    ZerezozuCore::Zerezozu data;
};
