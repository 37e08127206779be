#pragma once

#include "Platform/Notifications/NotificationRequest.h"
#include "Platform/Notifications/NotificationSettings.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// Keeps the reminders to come back and spin pending, counted from the last wheel spin: every
// spin replaces them, so a reminder only fires after that long without one. The work goes
// through the current notification centre; its answers arrive on the centre's queue and are
// handed back to the main thread before anything is built or added. Main thread only.
class LocalNotificationManager {
public:
    // The category of the reminders, and the "type" of their user info.
    static constexpr std::string_view reminderCategory = "wheelReminder";
    static constexpr std::string_view identifierPrefix = "provisional.wheelReminder.";
    // The single reminder of earlier versions: never added any more, only removed.
    static constexpr std::string_view legacyIdentifier = "provisional.wheelReminder";

    struct Reminder {
        std::string_view suffix;
        std::int64_t delaySeconds;
    };
    // From the moment of scheduling.
    static constexpr std::array<Reminder, 5> reminders = {{
        {"48h", 172800},
        {"1w", 604800},
        {"2w", 1209600},
        {"1m", 2592000},
        {"3m", 7776000},
    }};
    // The number of title and body pairs a reminder's texts are chosen from.
    static constexpr int textPairCount = 6;

    LocalNotificationManager();
    ~LocalNotificationManager();
    LocalNotificationManager(const LocalNotificationManager &) = delete;
    LocalNotificationManager &operator=(const LocalNotificationManager &) = delete;

    // Made on first use, never released.
    static LocalNotificationManager &shared();

    // Removes the pending reminders and, when the app may post, adds the five afresh. Returns at
    // once; the work completes asynchronously.
    void scheduleWheelReminders();

    // Registers the reminders' category, replacing any categories registered before.
    static void registerCategories();

    // Whether reminders may be posted with these settings, delivered to `completion` on the main
    // thread. While the app was never asked, asks for provisional authorisation with alerts.
    static void checkAuthorization(const Platform::Notifications::NotificationSettings &settings,
                                   std::function<void(bool allowed)> completion);

    // "provisional.wheelReminder.48h" and so on.
    static std::string identifier(const Reminder &reminder);
    // 1 to textPairCount: the same identifier always gets the same texts.
    static int textPairNumber(std::string_view identifier);
    static Platform::Notifications::NotificationRequest makeRequest(const Reminder &reminder);

private:
    // Lets answers that arrive later find out whether this manager still exists.
    std::shared_ptr<LocalNotificationManager *> m_self;
};
