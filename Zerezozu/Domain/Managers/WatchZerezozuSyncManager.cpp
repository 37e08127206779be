#include "Zerezozu/Domain/Managers/WatchZerezozuSyncManager.h"

#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "ZerezozuCore/JsonCoding.h"

#include <exception>
#include <string>
#include <utility>

using Platform::Watch::ActivationState;
using Platform::Watch::WatchSession;
using Platform::Watch::WatchSessionError;
using ZerezozuCore::SortType;
using ZerezozuCore::UserData;
using ZerezozuCore::WatchZerezozuSyncSnapshot;

WatchZerezozuSyncManager::WatchZerezozuSyncManager(std::shared_ptr<WatchSession> session,
                                                   ZerezozuCore::Scheduler &scheduler,
                                                   QObject *parent)
    : QObject(parent)
    , m_session(std::move(session))
    , m_scheduler(scheduler)
    , m_latestSnapshot(UserData(), SortType::custom())
    , m_pendingSyncTask(debounceInterval, scheduler) {}

WatchZerezozuSyncManager::~WatchZerezozuSyncManager() {
    if (m_session) {
        m_session->setDelegate(nullptr);
    }
}

void WatchZerezozuSyncManager::setup(std::shared_ptr<const UserData> userData,
                                     PreferenceStore *preferenceStore) {
    if (!m_session) {
        return;
    }
    disconnect(m_listOrderSubscription);
    m_preferenceStore = preferenceStore;

    m_session->setDelegate(this);
    m_session->activate();

    const SortType listOrder =
        preferenceStore ? preferenceStore->preference().wheelSortBy() : SortType::custom();
    m_latestSnapshot = WatchZerezozuSyncSnapshot(std::move(userData), listOrder);

    // Only changes of the order count: the order now is in the snapshot already, and the
    // preference is republished for every setting, mostly with the same order.
    m_listOrder = listOrder;
    if (preferenceStore) {
        m_listOrderSubscription = connect(preferenceStore, &PreferenceStore::preferenceChanged,
                                          this, &WatchZerezozuSyncManager::listOrderMayHaveChanged);
    }

    update(m_latestSnapshot, false);
}

void WatchZerezozuSyncManager::listOrderMayHaveChanged() {
    const PreferenceStore *preferenceStore = m_preferenceStore.data();
    if (preferenceStore == nullptr) {
        return;
    }
    const SortType listOrder = preferenceStore->preference().wheelSortBy();
    if (m_listOrder == listOrder) {
        return;
    }
    m_listOrder = listOrder;
    update(WatchZerezozuSyncSnapshot(m_latestSnapshot.sharedUserData(), listOrder), false);
}

void WatchZerezozuSyncManager::update(WatchZerezozuSyncSnapshot snapshot, bool debounce) {
    m_latestSnapshot = std::move(snapshot);
    const std::uint64_t generation = ++m_generation;
    m_pendingSyncTask.cancel();
    if (!debounce) {
        sendSoon(m_latestSnapshot, generation);
        return;
    }
    // The session is the one of this moment, as for an immediate send.
    m_pendingSyncTask.call(
        [this, snapshot = m_latestSnapshot, session = m_session, generation]() mutable {
            deliver(std::move(snapshot), std::move(session), generation);
        });
}

void WatchZerezozuSyncManager::deliver(WatchZerezozuSyncSnapshot snapshot,
                                       std::shared_ptr<WatchSession> session,
                                       std::uint64_t generation) {
    if (!canSend(session.get())) {
        return; // nobody to send to: nothing is encoded
    }
    if (generation > m_sendOrder->newestDelivered.load()) {
        m_sendOrder->newestDelivered.store(generation);
    }
    if (snapshot.userData().zerezozuList().size() < backgroundEncodingThreshold) {
        if (const std::optional<Payload> payload = makePayload(snapshot)) {
            sendInOrder(*payload, session.get(), generation, *m_sendOrder);
        }
        return;
    }
    // The scheduler outlives the manager, and the encoder finishes before the manager goes.
    m_encoder.submit([snapshot = std::move(snapshot), session = std::move(session),
                      scheduler = &m_scheduler, order = m_sendOrder, generation] {
        if (generation < order->newestDelivered.load()) {
            return; // a newer snapshot is on its way: this one would be dropped
        }
        std::optional<Payload> payload = makePayload(snapshot);
        if (!payload) {
            return;
        }
        scheduler->schedule(std::chrono::nanoseconds::zero(),
                            [payload = std::move(*payload), session, order, generation] {
                                sendInOrder(payload, session.get(), generation, *order);
                            });
    });
}

void WatchZerezozuSyncManager::sendInOrder(const Payload &payload, WatchSession *session,
                                           std::uint64_t generation, SendOrder &order) {
    // The same snapshot again (after a re-activation) still goes; an older one never follows a
    // newer.
    if (generation < order.lastSent || !canSend(session)) {
        return;
    }
    order.lastSent = generation;
    send(payload, session);
}

void WatchZerezozuSyncManager::sendSoon(WatchZerezozuSyncSnapshot snapshot,
                                        std::uint64_t generation) {
    // Not kept as the pending task: a later update must not stop it, so an order change or an
    // activation always reaches the watch.
    m_scheduler.schedule(std::chrono::nanoseconds::zero(),
                         [this, alive = std::weak_ptr(m_alive), snapshot = std::move(snapshot),
                          session = m_session, order = m_sendOrder, generation]() mutable {
                             if (alive.lock()) {
                                 deliver(std::move(snapshot), std::move(session), generation);
                             } else if (canSend(session.get())) {
                                 // The manager went meanwhile; the send still goes.
                                 if (const std::optional<Payload> payload = makePayload(snapshot)) {
                                     sendInOrder(*payload, session.get(), generation, *order);
                                 }
                             }
                         });
}

std::optional<WatchZerezozuSyncManager::Payload>
WatchZerezozuSyncManager::makePayload(const WatchZerezozuSyncSnapshot &snapshot) {
    try {
        ZerezozuCore::Bytes bytes = ZerezozuCore::JsonEncoder().encodeToBytes(snapshot);
        return Payload{{std::string(WatchZerezozuSyncSnapshot::payloadKey), std::move(bytes)}};
    } catch (const std::exception &error) {
        Log::error("Failed to encode watch sync payload: " + Log::describe(&error), &error);
        return std::nullopt;
    }
}

bool WatchZerezozuSyncManager::canSend(const WatchSession *session) {
    return session && session->activationState() == ActivationState::activated &&
           session->isPaired() && session->isWatchAppInstalled();
}

void WatchZerezozuSyncManager::send(const Payload &payload, WatchSession *session) {
    if (!canSend(session)) {
        return;
    }
    try {
        session->updateApplicationContext(payload);
    } catch (const std::exception &error) {
        Log::warn(std::string("Failed to update watch application context: ") + error.what());
    }
    // Independently of the context: a reachable watch app gets the data now as well.
    if (session->isReachable()) {
        session->sendMessage(payload, [](const WatchSessionError &error) {
            Log::warn(std::string("Failed to send watch sync message: ") + error.what());
        });
    }
}

void WatchZerezozuSyncManager::activationDidComplete(ActivationState state,
                                                     const WatchSessionError *error) {
    if (error) {
        Log::warn(std::string("Watch session activation failed: ") + error->what());
        return;
    }
    if (state != ActivationState::activated) {
        return;
    }
    // Possibly off the main thread: the latest snapshot is read in the task, on the main thread.
    m_scheduler.schedule(std::chrono::nanoseconds::zero(), [this, alive = std::weak_ptr(m_alive)] {
        if (!alive.lock()) {
            return;
        }
        deliver(m_latestSnapshot, m_session, m_generation);
    });
}

void WatchZerezozuSyncManager::sessionDidBecomeInactive() {}

void WatchZerezozuSyncManager::sessionDidDeactivate() {
    if (m_session) {
        m_session->activate();
    }
}
