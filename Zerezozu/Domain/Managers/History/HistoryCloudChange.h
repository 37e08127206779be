#pragma once

#include <string>

// One change of the history store that the cloud has not confirmed yet: a record stored (to
// save in the cloud) or deleted (to delete there). A record has at most one: a deletion takes
// the place of the record's unsent save.
struct HistoryCloudChange {
    enum class Kind { save, remove };

    Kind kind = Kind::save;
    // The record's model: "WheelHistory", "NumberHistory" or "CoinHistory".
    std::string recordType;
    std::string id;

    friend bool operator==(const HistoryCloudChange &, const HistoryCloudChange &) = default;
};
