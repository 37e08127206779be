#include "Zerezozu/Domain/Store/HeldCloudWork.h"

#include <algorithm>
#include <iterator>
#include <utility>

std::vector<std::string> HeldCloudWork::namesOf(const CloudStoreWork &work) {
    std::vector<std::string> names;
    names.reserve(work.changes.records.size() + work.changes.deletedRecordIDs.size());
    for (const Platform::Cloud::Record &record : work.changes.records) {
        names.push_back(record.recordID().recordName);
    }
    for (const Platform::Cloud::RecordID &recordID : work.changes.deletedRecordIDs) {
        names.push_back(recordID.recordName);
    }
    return names;
}

bool HeldCloudWork::touches(const std::string &recordName) const {
    return m_held && m_held->names.contains(recordName);
}

bool HeldCloudWork::canJoin(const CloudStoreWork &work) const {
    if (!m_held) {
        return true;
    }
    if (m_held->work.changes.origin != work.changes.origin) {
        return false;
    }
    const std::vector<std::string> names = namesOf(work);
    return std::none_of(names.begin(), names.end(),
                        [this](const std::string &name) { return m_held->names.contains(name); });
}

void HeldCloudWork::add(CloudStoreWork work, Clock::time_point now) {
    std::vector<std::string> names = namesOf(work);
    if (!m_held) {
        m_held.emplace();
        m_held->work.changes.origin = work.changes.origin;
        m_held->since = now;
    }
    LocalStore::CloudChanges &held = m_held->work.changes;
    held.records.insert(held.records.end(), std::make_move_iterator(work.changes.records.begin()),
                        std::make_move_iterator(work.changes.records.end()));
    held.deletedRecordIDs.insert(held.deletedRecordIDs.end(),
                                 std::make_move_iterator(work.changes.deletedRecordIDs.begin()),
                                 std::make_move_iterator(work.changes.deletedRecordIDs.end()));
    m_held->names.insert(std::make_move_iterator(names.begin()),
                         std::make_move_iterator(names.end()));
}

bool HeldCloudWork::isDue(Clock::duration lastWriteTime, Clock::time_point now) const {
    if (!m_held) {
        return false;
    }
    // At least twice the store's last write: a long sync then writes the store file at most half
    // the time, instead of one write after another.
    const Clock::duration window = std::clamp<Clock::duration>(
        std::max(holdBackTimePerApplyTime * m_lastApply, holdBackTimePerWriteTime * lastWriteTime),
        holdBackTime, longestHoldBackTime);
    return m_held->names.size() >= holdBackLimit || now - m_held->since >= window;
}

void HeldCloudWork::holdState(ZerezozuCore::Json serialization, std::uint64_t generation) {
    if (m_held) {
        m_held->state = Taken::State{std::move(serialization), generation};
    }
}

HeldCloudWork::Taken HeldCloudWork::take() {
    Taken taken;
    if (m_held) {
        taken.work = std::move(m_held->work);
        taken.state = std::move(m_held->state);
        m_held.reset();
    }
    return taken;
}
