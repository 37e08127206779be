#pragma once

#include <string>
#include <string_view>

namespace Platform::Cloud {

// A zone of the record database: a name unique among its owner's zones, and the owner.
struct RecordZoneID {
    // The owner name that stands for the signed-in user, whoever that is.
    static constexpr std::string_view currentUserDefaultName = "__defaultOwner__";

    std::string zoneName;
    std::string ownerName{currentUserDefaultName};

    friend bool operator==(const RecordZoneID &, const RecordZoneID &) = default;
    friend auto operator<=>(const RecordZoneID &, const RecordZoneID &) = default;
};

} // namespace Platform::Cloud
