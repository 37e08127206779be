#pragma once

#include "Platform/Cloud/Record.h"
#include "Platform/Cloud/RecordID.h"
#include "ZerezozuCore/Date.h"
#include "ZerezozuCore/JsonCoding.h"

#include <optional>
#include <string>

namespace Platform::Cloud {

// What the database keeps about a saved record besides its values: identity, type, the change
// tag a conditional save is checked against, and the server's dates. Record::systemFields()
// holds them archived; nobody outside this layer reads the archive.
struct SystemFields {
    std::string recordType;
    RecordID recordID;
    std::string changeTag;
    ZerezozuCore::Date creationDate;
    ZerezozuCore::Date modificationDate;

    ZerezozuCore::Bytes archived() const;
    // None when the bytes are not an archive of system fields.
    static std::optional<SystemFields> unarchived(const ZerezozuCore::Bytes &bytes);

    friend bool operator==(const SystemFields &, const SystemFields &) = default;
};

// A record with no values made back from archived system fields, so that a save of it is a
// change of the server record the archive was taken from. None for unreadable bytes.
std::optional<Record> recordFromSystemFields(const ZerezozuCore::Bytes &bytes);

// The change tag archived in the record's system fields; none for a record never saved.
std::optional<std::string> changeTagOf(const Record &record);

} // namespace Platform::Cloud
