#pragma once

#include "Zerezozu/Domain/Services/ZerezozuServiceModels.h"
#include "ZerezozuCore/Date.h"
#include "ZerezozuCore/JsonCoding.h"

#include <optional>
#include <string>
#include <vector>

// The cached pages of one gallery tab, as the defaults keep them: {"decisions", "cursor"
// (left out when absent), "hasMore", "cachedAt"}, with dates as seconds since 2001. One item
// that does not read makes the whole value unreadable.
struct TabState {
    static constexpr std::string_view typeName = "TabState";

    std::vector<ZerezozuListItem> decisions{};
    // The cursor of the next page.
    std::optional<std::string> cursor{};
    bool hasMore = true;
    // When the first page of this state was loaded; a new state is always stale.
    ZerezozuCore::Date cachedAt = ZerezozuCore::Date::distantPast();

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
    static TabState decode(const ZerezozuCore::JsonValue &value);
};
