#pragma once

#include "Platform/Cloud/RecordID.h"
#include "ZerezozuCore/JsonCoding.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// A cloud record id as the defaults keep it: its record name and its zone's name and owner.
// Coded with exactly the keys "recordName", "zoneName" and "ownerName", all required.
class PersistedRecordID {
public:
    static constexpr std::string_view typeName = "PersistedRecordID";

    PersistedRecordID(std::string recordName, std::string zoneName, std::string ownerName);
    explicit PersistedRecordID(const Platform::Cloud::RecordID &recordID);
    // Takes the texts over.
    explicit PersistedRecordID(Platform::Cloud::RecordID &&recordID);

    const std::string &recordName() const { return m_recordName; }
    const std::string &zoneName() const { return m_zoneName; }
    const std::string &ownerName() const { return m_ownerName; }

    // The record id with the same three values.
    Platform::Cloud::RecordID recordID() const;

    friend bool operator==(const PersistedRecordID &, const PersistedRecordID &) = default;

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
    static PersistedRecordID decode(const ZerezozuCore::JsonValue &value);

private:
    std::string m_recordName;
    std::string m_zoneName;
    std::string m_ownerName;
};

// By all three fields, as equality compares them.
template<>
struct std::hash<PersistedRecordID> {
    std::size_t operator()(const PersistedRecordID &id) const noexcept;
};
