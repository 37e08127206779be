#pragma once

#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/Notifications/SerialQueue.h"
#include "ZerezozuCore/ServiceSlot.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Notifications {

// A notification centre for tests: it keeps everything in memory, remembers every call, and
// answers as the test sets it up. Like a real centre it answers on a queue of its own, so a
// caller's hand-back to its own thread is exercised; waitUntilIdle() lets a test wait for it.
// Installs itself as the current centre for its lifetime and puts the previous one back when
// destroyed.
class RecordingNotificationCenter final : public NotificationCenter {
public:
    RecordingNotificationCenter();
    ~RecordingNotificationCenter() override;

    // ---- what the test sets up --------------------------------------------------------------

    void setAuthorizationStatus(AuthorizationStatus status);
    // What an authorisation request answers: the status it leaves and the error it reports.
    // By default a request grants provisional authorisation when asked for it, full otherwise.
    void setAuthorizationAnswer(AuthorizationStatus status,
                                std::optional<NotificationError> error = std::nullopt);
    // Adding a request with this identifier fails with `error`.
    void failAdding(const std::string &identifier, NotificationError error);

    // ---- what the test reads ----------------------------------------------------------------

    // Each call in order: "getNotificationSettings", "requestAuthorization", "add <id>",
    // "removePendingNotificationRequests <id> <id> ...", "setNotificationCategories <id> ...",
    // "getPendingNotificationRequests", "getNotificationCategories".
    std::vector<std::string> calls() const;
    std::vector<AuthorizationOptions> authorizationRequests() const;
    AuthorizationStatus authorizationStatus() const;
    // The pending requests, in the order added.
    std::vector<NotificationRequest> pendingRequests() const;
    std::vector<NotificationCategory> categories() const;
    void clearCalls();

    // Returns once every call so far has been answered.
    void waitUntilIdle();

    void getNotificationSettings(SettingsHandler handler) override;
    void requestAuthorization(AuthorizationOptions options, AuthorizationHandler handler) override;
    void add(NotificationRequest request, ErrorHandler handler = {}) override;
    void removePendingNotificationRequests(std::vector<std::string> identifiers) override;
    void getPendingNotificationRequests(RequestsHandler handler) override;
    void setNotificationCategories(std::vector<NotificationCategory> categories) override;
    void getNotificationCategories(CategoriesHandler handler) override;

private:
    void record(std::string call);

    mutable std::mutex m_mutex;
    AuthorizationStatus m_status = AuthorizationStatus::notDetermined;
    std::optional<AuthorizationStatus> m_answerStatus;
    std::optional<NotificationError> m_answerError;
    std::map<std::string, NotificationError> m_addErrors;
    std::vector<std::string> m_calls;
    std::vector<AuthorizationOptions> m_authorizationRequests;
    std::vector<NotificationRequest> m_pending;
    std::vector<NotificationCategory> m_categories;

    // Declared after the members above, so destroyed before them: the answers it finishes use
    // them.
    SerialQueue m_queue;
    // Last, so that it ends first: nothing reaches the fake once it is going.
    ZerezozuCore::ServiceSlot<NotificationCenter>::Installation m_installation{*this};
};

} // namespace Platform::Notifications
