#pragma once

#include "Platform/Cloud/Record.h"
#include "Platform/Cloud/RecordID.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/Tag.h"
#include "ZerezozuCore/Zerezozu.h"

#include <string>
#include <string_view>

// How a decision or a tag becomes a cloud record and back. One record per model, of type
// "Zerezozu" or "Tag", named by the model's id, in the user's zone "Zerezozu". Every value is
// kept in the record's encrypted values except a decision's "tags", a plain list of references
// to "Tag" records. A key whose model value is not set is removed from the record, so a cleared
// field travels as a missing key. The model keeps the system fields of the last record seen for
// it in `recordData`.
//
// The server-record rule (update()): the fields follow the side with the later change date
// ("updatedAt"; a tie keeps the local side, a missing date counts as the distant past); a
// decision's last-use date always ends as the later of the two; the model always takes the
// server record's system fields.
//
// None of these touches the network or the disk, and none throws. Main thread, on copies.
template<class Model>
struct Syncable;

namespace SyncableRecords {

inline constexpr std::string_view zoneName = "Zerezozu";

Platform::Cloud::RecordZoneID zoneID();
// Record name = the model's id, in the zone "Zerezozu" of the current user.
Platform::Cloud::RecordID recordID(std::string_view modelID);
// The system fields of the record, archived as the model keeps them.
ZerezozuCore::Bytes archivedSystemFields(const Platform::Cloud::Record &record);

} // namespace SyncableRecords

template<>
struct Syncable<ZerezozuCore::Zerezozu> {
    using Model = ZerezozuCore::Zerezozu;
    static constexpr std::string_view recordType = "Zerezozu";

    // An empty decision with the id: the decision initialiser's defaults.
    static Model make(std::string id);
    // A decision from a fetched record that has no local counterpart.
    static Model fromRecord(const Platform::Cloud::Record &record);
    // Copies the record's keys into the decision.
    static void merge(Model &model, const Platform::Cloud::Record &record);
    // Merges a record that comes from the server by the server-record rule.
    static void update(Model &model, const Platform::Cloud::Record &record);
    static void write(const Model &model, Platform::Cloud::Record &record);
};

template<>
struct Syncable<ZerezozuCore::Tag> {
    using Model = ZerezozuCore::Tag;
    static constexpr std::string_view recordType = "Tag";

    static Model make(std::string id);
    static Model fromRecord(const Platform::Cloud::Record &record);
    static void merge(Model &model, const Platform::Cloud::Record &record);
    static void update(Model &model, const Platform::Cloud::Record &record);
    static void write(const Model &model, Platform::Cloud::Record &record);
};

// The record to send for the model: the record its system fields describe (so it carries the
// last known change tag) or, when it has none that read back, a new record of its type and id;
// then the model's values written into it.
template<class Model>
Platform::Cloud::Record makeRecord(const Model &model);

template<class Model>
Platform::Cloud::RecordID recordIDOf(const Model &model) {
    return SyncableRecords::recordID(model.id());
}
