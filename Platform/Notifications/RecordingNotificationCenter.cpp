/*
 * Plays a notification centre in memory. A call is first written to the log on the caller's
 * thread, then its effect and its answer are posted to a serial queue, so the log has the order of
 * the calls and the answers follow in the order they were posted. One mutex guards the log, the
 * prepared answers, the pending requests and the categories, since test thread and queue thread
 * both touch them. Handlers run with that mutex released, because it is not recursive and a
 * handler may call straight back into the centre. State changed through the queue can be read
 * reliably only after waitUntilIdle().
 */
#include "Platform/Notifications/RecordingNotificationCenter.h"

#include <algorithm>

namespace Platform::Notifications {

RecordingNotificationCenter::RecordingNotificationCenter() = default;

// Drains the queue while the members, the installation included, are still alive, so a late
// handler that calls the centre finds it whole. Destroying the centre from inside one of its own
// handlers would wait for that very handler and never return.
RecordingNotificationCenter::~RecordingNotificationCenter() {
    m_queue.waitUntilIdle();
}

void RecordingNotificationCenter::setAuthorizationStatus(AuthorizationStatus status) {
    const std::lock_guard lock(m_mutex);
    m_status = status;
}

void RecordingNotificationCenter::setAuthorizationAnswer(AuthorizationStatus status,
                                                         std::optional<NotificationError> error) {
    const std::lock_guard lock(m_mutex);
    m_answerStatus = status;
    m_answerError = std::move(error);
}

void RecordingNotificationCenter::failAdding(const std::string &identifier,
                                             NotificationError error) {
    const std::lock_guard lock(m_mutex);
    // The error stays in place for later adds with this identifier; a second call replaces the
    // error.
    m_addErrors.insert_or_assign(identifier, std::move(error));
}

std::vector<std::string> RecordingNotificationCenter::calls() const {
    const std::lock_guard lock(m_mutex);
    return m_calls;
}

std::vector<AuthorizationOptions> RecordingNotificationCenter::authorizationRequests() const {
    const std::lock_guard lock(m_mutex);
    return m_authorizationRequests;
}

AuthorizationStatus RecordingNotificationCenter::authorizationStatus() const {
    const std::lock_guard lock(m_mutex);
    return m_status;
}

std::vector<NotificationRequest> RecordingNotificationCenter::pendingRequests() const {
    const std::lock_guard lock(m_mutex);
    return m_pending;
}

std::vector<NotificationCategory> RecordingNotificationCenter::categories() const {
    const std::lock_guard lock(m_mutex);
    return m_categories;
}

// Empties the two logs only. The status, the prepared answers, the pending requests and the
// categories stay, and answers already queued still arrive.
void RecordingNotificationCenter::clearCalls() {
    const std::lock_guard lock(m_mutex);
    m_calls.clear();
    m_authorizationRequests.clear();
}

void RecordingNotificationCenter::waitUntilIdle() {
    m_queue.waitUntilIdle();
}

void RecordingNotificationCenter::record(std::string call) {
    const std::lock_guard lock(m_mutex);
    m_calls.push_back(std::move(call));
}

void RecordingNotificationCenter::getNotificationSettings(SettingsHandler handler) {
    record("getNotificationSettings");
    // The status is read when the queue reaches this item, not when the call is made, so a status
    // set in between is the one reported.
    m_queue.post([this, handler = std::move(handler)] {
        handler(NotificationSettings{authorizationStatus()});
    });
}

void RecordingNotificationCenter::requestAuthorization(AuthorizationOptions options,
                                                       AuthorizationHandler handler) {
    {
        // Both logs grow under one lock, so clearCalls() cannot fall between them and leave an
        // entry in one without its partner in the other.
        const std::lock_guard lock(m_mutex);
        m_calls.emplace_back("requestAuthorization");
        m_authorizationRequests.push_back(options);
    }
    m_queue.post([this, options, handler = std::move(handler)] {
        std::optional<NotificationError> error;
        AuthorizationStatus status;
        {
            const std::lock_guard lock(m_mutex);
            // A prepared status wins over the options. Without one, options with provisional set
            // leave provisional, others authorized. The result is stored, so later settings calls
            // report it too.
            m_status =
                m_answerStatus.value_or(options.provisional ? AuthorizationStatus::provisional
                                                            : AuthorizationStatus::authorized);
            status = m_status;
            error = m_answerError;
        }
        // Granted follows from the status alone. A prepared answer of authorized plus an error
        // therefore reaches the handler as true together with that error.
        const bool granted =
            status != AuthorizationStatus::notDetermined && status != AuthorizationStatus::denied;
        handler(granted, error);
    });
}

void RecordingNotificationCenter::add(NotificationRequest request, ErrorHandler handler) {
    record("add " + request.identifier);
    m_queue.post([this, request = std::move(request), handler = std::move(handler)]() mutable {
        std::optional<NotificationError> error;
        {
            const std::lock_guard lock(m_mutex);
            // A prepared failure leaves the pending list untouched, so an earlier request with the
            // same identifier stays pending.
            if (const auto failure = m_addErrors.find(request.identifier);
                failure != m_addErrors.end()) {
                error = failure->second;
            } else {
                // Replacing moves the request to the end: with a and b pending, adding a again
                // leaves b, a. The old entry has to go before the push, as the identifier is read
                // here and the request is moved from below.
                std::erase_if(m_pending, [&](const NotificationRequest &pending) {
                    return pending.identifier == request.identifier;
                });
                m_pending.push_back(std::move(request));
            }
        }
        // The handler is optional here, and the lock's block has closed before it runs, so it may
        // add or remove requests itself.
        if (handler) {
            handler(error);
        }
    });
}

void RecordingNotificationCenter::removePendingNotificationRequests(
    std::vector<std::string> identifiers) {
    // The log entry is built before the identifiers are moved into the queued work. For a and b it
    // reads "removePendingNotificationRequests a b"; for an empty list it is the bare name.
    std::string call = "removePendingNotificationRequests";
    for (const std::string &identifier : identifiers) {
        call += " " + identifier;
    }
    record(std::move(call));
    m_queue.post([this, identifiers = std::move(identifiers)] {
        const std::lock_guard lock(m_mutex);
        // Identifiers that are not pending are passed over without an error.
        std::erase_if(m_pending, [&](const NotificationRequest &pending) {
            return std::find(identifiers.begin(), identifiers.end(), pending.identifier) !=
                   identifiers.end();
        });
    });
}

void RecordingNotificationCenter::getPendingNotificationRequests(RequestsHandler handler) {
    record("getPendingNotificationRequests");
    m_queue.post([this, handler = std::move(handler)] { handler(pendingRequests()); });
}

void RecordingNotificationCenter::setNotificationCategories(
    std::vector<NotificationCategory> categories) {
    std::string call = "setNotificationCategories";
    for (const NotificationCategory &category : categories) {
        call += " " + category.identifier;
    }
    record(std::move(call));
    m_queue.post([this, categories = std::move(categories)]() mutable {
        const std::lock_guard lock(m_mutex);
        // The new categories take the place of the whole earlier list; they are not added to it.
        m_categories = uniqueCategories(std::move(categories));
    });
}

void RecordingNotificationCenter::getNotificationCategories(CategoriesHandler handler) {
    record("getNotificationCategories");
    m_queue.post([this, handler = std::move(handler)] { handler(categories()); });
}

} // namespace Platform::Notifications
