#pragma once

#include "Platform/Watch/WatchSession.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreWriter.h"
#include "ZerezozuCore/Debouncer.h"
#include "ZerezozuCore/Scheduler.h"
#include "ZerezozuCore/SortType.h"
#include "ZerezozuCore/UserData.h"
#include "ZerezozuCore/WatchZerezozuSyncSnapshot.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

class PreferenceStore;

// Pushes the user data and the list order to the companion watch app: one way, best effort.
// It keeps the latest snapshot and sends it whenever the store's data changes (debounced, so a
// burst of changes reaches the watch once, 0.5 s after the last), whenever the list order
// changes and whenever the session becomes active (both at once). Each send replaces the
// session's application context and, while the watch app is reachable, also goes as a message.
// Nothing is queued beyond what the session keeps, and failures are only logged.
//
// Without a session (this device talks to no watch) snapshots are still kept but never sent,
// and a snapshot is encoded only when a watch can take it: an activated session with a paired
// watch that has the app. A large one is encoded on a thread of its own and sent from the
// scheduler once it is ready. Whatever the sizes, the watch ends with the newest snapshot: each
// snapshot handed in is numbered, and one that is ready only after a newer one went (an older
// large encoding finishing late) is dropped.
// Main thread only; the session's callbacks may come from elsewhere and only start tasks on the
// scheduler.
class WatchZerezozuSyncManager final : public QObject,
                                       private Platform::Watch::WatchSessionDelegate {
    Q_OBJECT

public:
    using Payload = ZerezozuCore::WatchZerezozuSyncSnapshot::Payload;

    // How long a debounced update waits for the next before it is sent.
    static constexpr std::chrono::milliseconds debounceInterval{500};

    // Takes the session without activating it; sends run on `scheduler`, which must outlive
    // the manager.
    explicit WatchZerezozuSyncManager(std::shared_ptr<Platform::Watch::WatchSession> session,
                                      ZerezozuCore::Scheduler &scheduler,
                                      QObject *parent = nullptr);
    ~WatchZerezozuSyncManager() override;

    // Once, after the store has loaded: activates the session, takes the loaded data with the
    // current list order as the latest snapshot, follows later changes of the list order (kept
    // weakly) and sends the snapshot at once. Does nothing at all without a session.
    void setup(std::shared_ptr<const ZerezozuCore::UserData> userData,
               PreferenceStore *preferenceStore);

    // Takes `snapshot` as the latest, drops a debounced send still waiting, and sends this one:
    // 0.5 s later with `debounce`, else in a task of its own that no later update stops.
    void update(ZerezozuCore::WatchZerezozuSyncSnapshot snapshot, bool debounce);

    const ZerezozuCore::WatchZerezozuSyncSnapshot &latestSnapshot() const {
        return m_latestSnapshot;
    }
    const std::shared_ptr<Platform::Watch::WatchSession> &session() const { return m_session; }
    // A debounced send is waiting.
    bool hasPendingSend() const { return m_pendingSyncTask.isPending(); }

    // The one-entry payload: the snapshot's JSON bytes under "watchZerezozuSyncSnapshot". None,
    // and an error line, when the snapshot cannot be encoded.
    static std::optional<Payload>
    makePayload(const ZerezozuCore::WatchZerezozuSyncSnapshot &snapshot);

    // Hands the payload to the watch, when there is an activated session with a paired watch
    // that has the app; otherwise sends and logs nothing.
    static void send(const Payload &payload, Platform::Watch::WatchSession *session);
    // Whether send() would hand anything over.
    static bool canSend(const Platform::Watch::WatchSession *session);

    // Snapshots of this many decisions or more are encoded off the scheduler's thread.
    static constexpr std::size_t backgroundEncodingThreshold = 1000;

private:
    void activationDidComplete(Platform::Watch::ActivationState state,
                               const Platform::Watch::WatchSessionError *error) override;
    void sessionDidBecomeInactive() override;
    void sessionDidDeactivate() override;

    // The order of the snapshots: shared with the encoder's jobs and the sends they schedule.
    struct SendOrder {
        // The number of the newest snapshot handed to deliver(); set on the scheduler's
        // thread, read by the encoder to skip work that would be dropped anyway.
        std::atomic<std::uint64_t> newestDelivered{0};
        // The number of the last snapshot sent; the scheduler's thread only.
        std::uint64_t lastSent = 0;
    };

    // A task on the scheduler that sends `snapshot` (number `generation`) at once.
    void sendSoon(ZerezozuCore::WatchZerezozuSyncSnapshot snapshot, std::uint64_t generation);
    // Encodes and sends, when a watch can take it.
    void deliver(ZerezozuCore::WatchZerezozuSyncSnapshot snapshot,
                 std::shared_ptr<Platform::Watch::WatchSession> session, std::uint64_t generation);
    // Sends unless a newer snapshot went already. Scheduler's thread.
    static void sendInOrder(const Payload &payload, Platform::Watch::WatchSession *session,
                            std::uint64_t generation, SendOrder &order);
    void listOrderMayHaveChanged();

    std::shared_ptr<Platform::Watch::WatchSession> m_session;
    ZerezozuCore::Scheduler &m_scheduler;
    ZerezozuCore::WatchZerezozuSyncSnapshot m_latestSnapshot;
    // The number of `m_latestSnapshot`; each update() counts one up.
    std::uint64_t m_generation = 0;
    std::shared_ptr<SendOrder> m_sendOrder = std::make_shared<SendOrder>();
    QPointer<PreferenceStore> m_preferenceStore;
    QMetaObject::Connection m_listOrderSubscription;
    std::optional<ZerezozuCore::SortType> m_listOrder;
    // Held weakly by tasks the session's callbacks start, which may run after the manager went.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    // Encodes large snapshots; finishes what it has before the manager goes.
    ZerezozuStoreWriter m_encoder;
    // Last, so that a waiting send is dropped before anything it could reach.
    ZerezozuCore::Debouncer m_pendingSyncTask;
};
