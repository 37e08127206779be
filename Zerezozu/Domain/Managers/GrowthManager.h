#pragma once

#include "Zerezozu/Domain/Models/ToolType.h"

#include <QCoro/QCoroTask>
#include <functional>

class AppUsageManager;
class LocalNotificationManager;

// Decides when the app asks for a store rating and asks for it, opens the store's
// write-review page, does the usage bookkeeping at launch, and carries out the steps that
// follow every tool result. Main thread only.
class GrowthManager {
public:
    // Asks for the in-app review prompt; true when the request was handed to the system.
    using ReviewRequester = std::function<bool()>;

    // 120 days of 86,400 s: the least time between two review requests.
    static constexpr double reviewInterval = 10'368'000;

    // Over the shared usage figures and reminders, asking through requestReview().
    GrowthManager();
    GrowthManager(AppUsageManager &appUsageManager, LocalNotificationManager &notifications,
                  ReviewRequester reviewRequester = &GrowthManager::requestReview);

    // Made on first use, never released.
    static GrowthManager &shared();

    // Once per process: the launch bookkeeping and the reminders' category.
    void setup();

    // Whether the review prompt is due now.
    bool shouldRequestReview() const;

    // Asks for the in-app review prompt over the app's foreground-active window.
    static bool requestReview();

    // Opens the store's write-review page for the app; resolves to whether a browser took it.
    QCoro::Task<bool> reviewOnAppStore();

    // After a tool produced a result: its usage counter, for the wheel the reminders, then the
    // review prompt when it is due.
    void recordToolUse(ToolType tool);

    AppUsageManager &appUsageManager() const { return m_appUsageManager; }
    const ReviewRequester &reviewRequester() const { return m_reviewRequester; }

private:
    AppUsageManager &m_appUsageManager;
    LocalNotificationManager &m_notifications;
    ReviewRequester m_reviewRequester;
};
