#include "Platform/Cloud/SyncEngineState.h"

#include <algorithm>

namespace Platform::Cloud {

using ZerezozuCore::Json;

namespace {

constexpr int serializationVersion = 1;

Json encodeZone(const RecordZoneID &zone) {
    return Json{{"zoneName", zone.zoneName}, {"ownerName", zone.ownerName}};
}

std::optional<RecordZoneID> decodeZone(const Json &json) {
    if (!json.is_object() || !json.contains("zoneName") || !json["zoneName"].is_string() ||
        !json.contains("ownerName") || !json["ownerName"].is_string()) {
        return std::nullopt;
    }
    return RecordZoneID{json["zoneName"].get<std::string>(), json["ownerName"].get<std::string>()};
}

template<class Change>
void addReplacing(std::vector<Change> &pending, const std::vector<Change> &changes,
                  auto sameTarget) {
    for (const Change &change : changes) {
        std::erase_if(pending, [&](const Change &other) { return sameTarget(other, change); });
        pending.push_back(change);
    }
}

} // namespace

std::size_t RecordIDHash::operator()(const RecordID &recordID) const noexcept {
    const std::hash<std::string> hash;
    std::size_t value = hash(recordID.recordName);
    value ^= hash(recordID.zoneID.zoneName) + 0x9e3779b97f4a7c15ULL + (value << 6) + (value >> 2);
    value ^= hash(recordID.zoneID.ownerName) + 0x9e3779b97f4a7c15ULL + (value << 6) + (value >> 2);
    return value;
}

SyncEngineState SyncEngineState::fromSerialization(const Json &json) {
    SyncEngineState state;
    if (!json.is_object() || json.value("version", 0) != serializationVersion) {
        return state;
    }
    try {
        if (json.contains("accountID") && json["accountID"].is_string()) {
            state.m_accountID = json["accountID"].get<std::string>();
        }
        state.m_databaseToken = json.value("databaseToken", std::int64_t{0});
        const Json zoneTokens = json.value("zoneTokens", Json::object());
        for (const auto &[zone, token] : zoneTokens.items()) {
            state.m_zoneTokens[zone] = token.get<std::int64_t>();
        }
        for (const Json &item : json.value("pendingDatabaseChanges", Json::array())) {
            if (auto zone = decodeZone(item)) {
                state.m_pendingDatabaseChanges.push_back(
                    {item.value("delete", false) ? PendingDatabaseChange::Kind::deleteZone
                                                 : PendingDatabaseChange::Kind::saveZone,
                     *zone});
            }
        }
        const Json ownDeletions = json.value("ownDeletions", Json::object());
        for (const auto &[zone, deletions] : ownDeletions.items()) {
            for (const auto &[recordName, sequence] : deletions.items()) {
                state.m_ownDeletions[zone][recordName] = sequence.get<std::int64_t>();
            }
        }
        std::vector<PendingRecordZoneChange> records;
        for (const Json &item : json.value("pendingRecordZoneChanges", Json::array())) {
            auto zone = decodeZone(item);
            if (zone && item.contains("recordName") && item["recordName"].is_string()) {
                records.push_back({item.value("delete", false)
                                       ? PendingRecordZoneChange::Kind::deleteRecord
                                       : PendingRecordZoneChange::Kind::saveRecord,
                                   RecordID{item["recordName"].get<std::string>(), *zone}});
            }
        }
        state.add(records);
    } catch (const Json::exception &) {
        return SyncEngineState();
    }
    return state;
}

Json SyncEngineState::serialization() const {
    return snapshot().serialization();
}

SyncEngineState::Snapshot SyncEngineState::snapshot() const {
    return Snapshot{
        .accountID = m_accountID,
        .databaseToken = m_databaseToken,
        .zoneTokens = m_zoneTokens,
        .pendingDatabaseChanges = m_pendingDatabaseChanges,
        .pendingRecordZoneChanges = pendingRecordZoneChanges(),
        .ownDeletions = m_ownDeletions,
        .generation = m_generation,
    };
}

Json SyncEngineState::Snapshot::serialization() const {
    Json json = Json::object();
    json["version"] = serializationVersion;
    if (accountID) {
        json["accountID"] = *accountID;
    }
    json["databaseToken"] = databaseToken;
    Json zones = Json::object();
    for (const auto &[zone, token] : zoneTokens) {
        zones[zone] = token;
    }
    json["zoneTokens"] = zones;
    Json database = Json::array();
    for (const PendingDatabaseChange &change : pendingDatabaseChanges) {
        Json item = encodeZone(change.zoneID);
        item["delete"] = change.kind == PendingDatabaseChange::Kind::deleteZone;
        database.push_back(item);
    }
    json["pendingDatabaseChanges"] = database;
    Json records = Json::array();
    for (const PendingRecordZoneChange &change : pendingRecordZoneChanges) {
        Json item = encodeZone(change.recordID.zoneID);
        item["recordName"] = change.recordID.recordName;
        item["delete"] = change.kind == PendingRecordZoneChange::Kind::deleteRecord;
        records.push_back(item);
    }
    json["pendingRecordZoneChanges"] = records;
    if (!ownDeletions.empty()) {
        Json deletions = Json::object();
        for (const auto &[zone, zoneRecords] : ownDeletions) {
            Json zoneDeletions = Json::object();
            for (const auto &[recordName, sequence] : zoneRecords) {
                zoneDeletions[recordName] = sequence;
            }
            deletions[zone] = zoneDeletions;
        }
        json["ownDeletions"] = deletions;
    }
    return json;
}

void SyncEngineState::add(const std::vector<PendingDatabaseChange> &changes) {
    if (changes.empty()) {
        return;
    }
    addReplacing(m_pendingDatabaseChanges, changes,
                 [](const auto &a, const auto &b) { return a.zoneID == b.zoneID; });
    ++m_generation;
    changed();
}

void SyncEngineState::remove(const std::vector<PendingDatabaseChange> &changes) {
    const auto before = m_pendingDatabaseChanges.size();
    for (const PendingDatabaseChange &change : changes) {
        std::erase(m_pendingDatabaseChanges, change);
    }
    if (m_pendingDatabaseChanges.size() != before) {
        changed();
    }
}

void SyncEngineState::add(const std::vector<PendingRecordZoneChange> &changes) {
    if (changes.empty()) {
        return;
    }
    ++m_generation;
    // A full upload adds every record at once: one growth of each, not many. Only ever a growth,
    // and at least a doubling: asking the index for less room than it has would rehash it
    // smaller, and for just enough would rehash it again at the next add.
    if (const std::size_t needed = m_recordSlots.size() + changes.size();
        static_cast<float>(needed) >
        static_cast<float>(m_recordSlots.bucket_count()) * m_recordSlots.max_load_factor()) {
        m_recordSlots.reserve(std::max(needed, 2 * m_recordSlots.size()));
    }
    if (const std::size_t needed = m_recordChanges.size() + changes.size();
        needed > m_recordChanges.capacity()) {
        m_recordChanges.reserve(std::max(needed, 2 * m_recordChanges.capacity()));
    }
    for (const PendingRecordZoneChange &change : changes) {
        const auto [slot, added] =
            m_recordSlots.try_emplace(change.recordID, m_recordChanges.size());
        if (!added) {
            m_recordChanges[slot->second].reset();
            slot->second = m_recordChanges.size();
        }
        m_recordChanges.push_back(Slot{change, m_generation});
    }
    m_recordChangeListStale = true;
    compactRecordChanges();
    changed();
}

void SyncEngineState::remove(const std::vector<PendingRecordZoneChange> &changes) {
    removeAsTaken(changes, {});
}

void SyncEngineState::removeAsTaken(const std::vector<PendingRecordZoneChange> &changes,
                                    const TakenGenerations &taken) {
    bool removed = false;
    for (const PendingRecordZoneChange &change : changes) {
        const auto slot = m_recordSlots.find(change.recordID);
        if (slot == m_recordSlots.end() || m_recordChanges[slot->second]->change != change) {
            continue;
        }
        const auto took = taken.find(change.recordID);
        if (took != taken.end() && took->second != m_recordChanges[slot->second]->generation) {
            continue; // queued again after the batch took it: still to be sent
        }
        m_recordChanges[slot->second].reset();
        m_recordSlots.erase(slot);
        removed = true;
    }
    if (removed) {
        m_recordChangeListStale = true;
        compactRecordChanges();
        changed();
    }
}

std::optional<std::uint64_t> SyncEngineState::generation(const RecordID &recordID) const {
    const auto slot = m_recordSlots.find(recordID);
    if (slot == m_recordSlots.end()) {
        return std::nullopt;
    }
    return m_recordChanges[slot->second]->generation;
}

bool SyncEngineState::hasPendingRecordZoneChange(const PendingRecordZoneChange &change) const {
    const auto slot = m_recordSlots.find(change.recordID);
    return slot != m_recordSlots.end() && m_recordChanges[slot->second]->change == change;
}

const std::vector<PendingRecordZoneChange> &SyncEngineState::pendingRecordZoneChanges() const {
    if (m_recordChangeListStale) {
        m_recordChangeList.clear();
        m_recordChangeList.reserve(m_recordSlots.size());
        for (const std::optional<Slot> &slot : m_recordChanges) {
            if (slot) {
                m_recordChangeList.push_back(slot->change);
            }
        }
        m_recordChangeListStale = false;
    }
    return m_recordChangeList;
}

std::vector<PendingRecordZoneChange> SyncEngineState::firstPendingRecordZoneChanges(
    std::size_t limit, const std::function<bool(const RecordID &)> &include) const {
    std::vector<PendingRecordZoneChange> first;
    while (m_firstLiveSlot < m_recordChanges.size() && !m_recordChanges[m_firstLiveSlot]) {
        ++m_firstLiveSlot;
    }
    for (std::size_t slot = m_firstLiveSlot; slot < m_recordChanges.size(); ++slot) {
        if (first.size() == limit) {
            break;
        }
        const std::optional<Slot> &change = m_recordChanges[slot];
        if (change && include(change->change.recordID)) {
            first.push_back(change->change);
        }
    }
    return first;
}

void SyncEngineState::compactRecordChanges() {
    // Holes are closed once they outnumber the changes, so each costs a constant on average.
    if (m_recordChanges.size() < 64 || m_recordChanges.size() < 2 * m_recordSlots.size()) {
        return;
    }
    std::vector<std::optional<Slot>> compacted;
    compacted.reserve(m_recordSlots.size());
    for (std::optional<Slot> &change : m_recordChanges) {
        if (change) {
            m_recordSlots[change->change.recordID] = compacted.size();
            compacted.push_back(std::move(change));
        }
    }
    m_recordChanges = std::move(compacted);
    m_firstLiveSlot = 0;
}

std::int64_t SyncEngineState::zoneToken(const std::string &zoneName) const {
    const auto found = m_zoneTokens.find(zoneName);
    return found == m_zoneTokens.end() ? 0 : found->second;
}

void SyncEngineState::setDatabaseToken(std::int64_t token) {
    if (token != m_databaseToken) {
        m_databaseToken = token;
        changed();
    }
}

void SyncEngineState::setZoneToken(const std::string &zoneName, std::int64_t token) {
    bool anyChange = false;
    if (zoneToken(zoneName) != token) {
        m_zoneTokens[zoneName] = token;
        anyChange = true;
    }
    // A deletion of this device's that the token passes was fetched, or made over since.
    if (const auto zone = m_ownDeletions.find(zoneName); zone != m_ownDeletions.end()) {
        anyChange |= std::erase_if(zone->second, [token](const auto &deletion) {
                         return deletion.second <= token;
                     }) > 0;
        if (zone->second.empty()) {
            m_ownDeletions.erase(zone);
        }
    }
    if (anyChange) {
        changed();
    }
}

void SyncEngineState::forgetZone(const std::string &zoneName) {
    const bool hadToken = m_zoneTokens.erase(zoneName) > 0;
    if (m_ownDeletions.erase(zoneName) > 0 || hadToken) {
        changed();
    }
}

void SyncEngineState::noteOwnDeletion(const RecordID &recordID, std::int64_t sequence) {
    if (sequence <= zoneToken(recordID.zoneID.zoneName)) {
        return; // fetched past it already
    }
    m_ownDeletions[recordID.zoneID.zoneName][recordID.recordName] = sequence;
    changed();
}

bool SyncEngineState::takeOwnDeletion(const RecordID &recordID, std::int64_t sequence) {
    const auto zone = m_ownDeletions.find(recordID.zoneID.zoneName);
    if (zone == m_ownDeletions.end()) {
        return false;
    }
    const auto found = zone->second.find(recordID.recordName);
    if (found == zone->second.end() || found->second != sequence) {
        return false;
    }
    zone->second.erase(found);
    if (zone->second.empty()) {
        m_ownDeletions.erase(zone);
    }
    changed();
    return true;
}

std::size_t SyncEngineState::ownDeletionCount() const {
    std::size_t count = 0;
    for (const auto &[zone, records] : m_ownDeletions) {
        count += records.size();
    }
    return count;
}

void SyncEngineState::reset(std::optional<std::string> accountID) {
    ++m_generation;
    m_accountID = std::move(accountID);
    m_databaseToken = 0;
    m_zoneTokens.clear();
    m_ownDeletions.clear();
    m_pendingDatabaseChanges.clear();
    m_recordChanges.clear();
    m_recordSlots.clear();
    m_recordChangeList.clear();
    m_recordChangeListStale = false;
    m_firstLiveSlot = 0;
    changed();
}

void SyncEngineState::changed() const {
    if (m_changed) {
        m_changed();
    }
}

} // namespace Platform::Cloud
