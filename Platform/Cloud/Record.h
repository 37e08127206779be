#pragma once

#include "Platform/Cloud/RecordID.h"
#include "Platform/Cloud/RecordValues.h"
#include "ZerezozuCore/JsonCoding.h"

#include <string>

namespace Platform::Cloud {

// One record of the cloud database: its type and identity, its plain and encrypted field
// values, and the system fields the database keeps for it. A plain value: reading or changing
// it touches no database; the database takes and hands out copies.
class Record {
public:
    Record(std::string recordType, RecordID recordID);

    const std::string &recordType() const { return m_recordType; }
    const RecordID &recordID() const { return m_recordID; }

    // The fields the server can read (references live here).
    RecordValues &values() { return m_values; }
    const RecordValues &values() const { return m_values; }

    // The fields that are stored encrypted and that only the user's devices can read.
    RecordValues &encryptedValues() { return m_encryptedValues; }
    const RecordValues &encryptedValues() const { return m_encryptedValues; }

    // The database's archive of the record's system fields (identity, type, change tag and
    // server metadata), opaque to everyone else; empty for a record that was never saved. A
    // record made again from these bytes saves as a change of the same server record.
    const ZerezozuCore::Bytes &systemFields() const { return m_systemFields; }
    void setSystemFields(ZerezozuCore::Bytes systemFields) {
        m_systemFields = std::move(systemFields);
    }

    friend bool operator==(const Record &, const Record &) = default;

private:
    std::string m_recordType;
    RecordID m_recordID;
    RecordValues m_values;
    RecordValues m_encryptedValues;
    ZerezozuCore::Bytes m_systemFields;
};

} // namespace Platform::Cloud
