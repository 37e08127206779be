#include "Zerezozu/Domain/Store/PersistedRecordID.h"

#include <utility>

PersistedRecordID::PersistedRecordID(std::string recordName, std::string zoneName,
                                     std::string ownerName)
    : m_recordName(std::move(recordName))
    , m_zoneName(std::move(zoneName))
    , m_ownerName(std::move(ownerName)) {}

PersistedRecordID::PersistedRecordID(const Platform::Cloud::RecordID &recordID)
    : PersistedRecordID(recordID.recordName, recordID.zoneID.zoneName, recordID.zoneID.ownerName) {}

PersistedRecordID::PersistedRecordID(Platform::Cloud::RecordID &&recordID)
    : PersistedRecordID(std::move(recordID.recordName), std::move(recordID.zoneID.zoneName),
                        std::move(recordID.zoneID.ownerName)) {}

Platform::Cloud::RecordID PersistedRecordID::recordID() const {
    return Platform::Cloud::RecordID{
        .recordName = m_recordName,
        .zoneID = {.zoneName = m_zoneName, .ownerName = m_ownerName},
    };
}

ZerezozuCore::Json PersistedRecordID::encode(const ZerezozuCore::JsonEncoder &encoder) const {
    return ZerezozuCore::JsonObjectWriter(encoder)
        .encode("recordName", m_recordName)
        .encode("zoneName", m_zoneName)
        .encode("ownerName", m_ownerName)
        .take();
}

PersistedRecordID PersistedRecordID::decode(const ZerezozuCore::JsonValue &value) {
    const ZerezozuCore::JsonObject object = value.object();
    return PersistedRecordID(object.decode<std::string>("recordName"),
                             object.decode<std::string>("zoneName"),
                             object.decode<std::string>("ownerName"));
}

std::size_t std::hash<PersistedRecordID>::operator()(const PersistedRecordID &id) const noexcept {
    std::size_t seed = 0;
    for (const std::string *part : {&id.recordName(), &id.zoneName(), &id.ownerName()}) {
        seed ^= std::hash<std::string>{}(*part) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    }
    return seed;
}
