#pragma once

#include "Platform/Cloud/RecordZoneID.h"

#include <string>

namespace Platform::Cloud {

// A record's identity: its name, unique within its zone, and the zone.
struct RecordID {
    std::string recordName;
    RecordZoneID zoneID;

    friend bool operator==(const RecordID &, const RecordID &) = default;
    friend auto operator<=>(const RecordID &, const RecordID &) = default;
};

} // namespace Platform::Cloud
