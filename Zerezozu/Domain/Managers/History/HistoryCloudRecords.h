#pragma once

#include "Platform/Cloud/Record.h"
#include "Platform/Cloud/RecordID.h"
#include "Platform/Cloud/RecordZoneID.h"
#include "Zerezozu/Domain/Managers/History/HistoryContext.h"

#include <optional>
#include <string>
#include <string_view>

// How the result history looks in the cloud: one zone "History" of the signed-in user, one
// record per history record, its record type the model's name ("WheelHistory", "NumberHistory",
// "CoinHistory") and its record name the record's id. Every field is an encrypted value:
//   all three       "createdAt", "updatedAt" (dates)
//   WheelHistory    "zerezozuID", "result", "zerezozuName" (strings), "icon" (a string; absent
//                   when the decision had none)
//   NumberHistory   "result" (the drawn numbers as one text)
//   CoinHistory     "coinType", "result" (the design's and the side's raw values)
// Records never change once stored, so a record is only ever created or deleted in the cloud;
// no system fields are kept with the local records.
namespace HistoryCloudRecords {

inline constexpr std::string_view zoneName = "History";

Platform::Cloud::RecordZoneID zoneID();
Platform::Cloud::RecordID recordID(const std::string &id);

Platform::Cloud::Record record(const WheelHistory &history);
Platform::Cloud::Record record(const NumberHistory &history);
Platform::Cloud::Record record(const CoinHistory &history);

// The record of the stored history record with this id, whichever its type; none when there is
// none.
std::optional<Platform::Cloud::Record> record(const HistoryContext &context, const std::string &id);

// Adds the history record a cloud record holds to `changes`. A missing text reads as empty and a
// missing date as now (a record's defaults). False, and nothing added, for a record of another
// type or a coin whose design or side this version does not know.
bool add(const Platform::Cloud::Record &record, HistoryContext::CloudChanges &changes);

} // namespace HistoryCloudRecords
