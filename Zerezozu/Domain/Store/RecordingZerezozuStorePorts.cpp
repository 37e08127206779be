/*
 * Turns the calls on the store's ports into Call values in one list, so calls made through
 * different interfaces keep their common order. An override fills in just the fields its kind uses
 * and hands the Call to record(), which appends it under the mutex. calls() and clear() take the
 * same mutex, and descriptions() works on the copy that calls() returns.
 */
#include "Zerezozu/Domain/Store/RecordingZerezozuStorePorts.h"

#include "Zerezozu/Domain/Store/ZerezozuStoreEffect.h"

#include <utility>

std::string RecordingZerezozuStorePorts::Call::description() const {
    switch (kind) {
    case Kind::publish:
        return "publish";
    case Kind::watchUpdate:
        return "watch";
    case Kind::persist:
        return "persist";
    case Kind::queueSavedRecordIDs:
        return "queueSaved " + describeRecordIDs(recordIDs);
    case Kind::queueDeletedRecordIDs:
        return "queueDeleted " + describeRecordIDs(recordIDs);
    case Kind::deleteUserActivities:
        return "deleteUserActivities " + zerezozuID;
    case Kind::reloadAllTimelines:
        return "reloadAllTimelines";
    }
    // Reached only with a value outside the enum, since the cases above cover the named kinds.
    return {};
}

ZerezozuStoreEffectDependencies RecordingZerezozuStorePorts::dependencies(
    const std::shared_ptr<RecordingZerezozuStorePorts> &recorder) {
    // One recorder fills three roles, so the result shares ownership of it.
    return {.watchSync = recorder, .cloudSync = recorder, .userActivityDeleter = recorder};
}

void RecordingZerezozuStorePorts::queueSavedRecordIDs(const ZerezozuStoreRecordIDs &recordIDs) {
    record({.kind = Call::Kind::queueSavedRecordIDs, .recordIDs = recordIDs});
}

void RecordingZerezozuStorePorts::queueDeletedRecordIDs(const ZerezozuStoreRecordIDs &recordIDs) {
    record({.kind = Call::Kind::queueDeletedRecordIDs, .recordIDs = recordIDs});
}

void RecordingZerezozuStorePorts::update(const SharedUserData &userData) {
    record({.kind = Call::Kind::watchUpdate, .userData = userData});
}

void RecordingZerezozuStorePorts::deleteUserActivities(const std::string &zerezozuID) {
    record({.kind = Call::Kind::deleteUserActivities, .zerezozuID = zerezozuID});
}

void RecordingZerezozuStorePorts::reloadAllTimelines() {
    record({.kind = Call::Kind::reloadAllTimelines});
}

void RecordingZerezozuStorePorts::publish(const SharedUserData &userData) {
    record({.kind = Call::Kind::publish, .userData = userData});
}

void RecordingZerezozuStorePorts::persist(const SharedUserData &userData) {
    record({.kind = Call::Kind::persist, .userData = userData});
}

// Copies the list under the lock, so a caller can walk the result while other threads go on
// recording.
std::vector<RecordingZerezozuStorePorts::Call> RecordingZerezozuStorePorts::calls() const {
    const std::lock_guard lock(m_mutex);
    return m_calls;
}

// The loop runs over the copy from calls(), which has let go of the mutex by then, so building the
// texts holds up no recording.
std::vector<std::string> RecordingZerezozuStorePorts::descriptions() const {
    std::vector<std::string> texts;
    for (const Call &call : calls()) {
        texts.push_back(call.description());
    }
    return texts;
}

void RecordingZerezozuStorePorts::clear() {
    const std::lock_guard lock(m_mutex);
    m_calls.clear();
}

void RecordingZerezozuStorePorts::record(Call call) {
    const std::lock_guard lock(m_mutex);
    m_calls.push_back(std::move(call));
}
