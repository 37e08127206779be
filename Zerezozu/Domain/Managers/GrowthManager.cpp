#include "Zerezozu/Domain/Managers/GrowthManager.h"

#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Review/ReviewController.h"
#include "Platform/UrlOpener/UrlOpener.h"
#include "Zerezozu/Domain/Managers/AppStoreSettings.h"
#include "Zerezozu/Domain/Managers/LocalNotificationManager.h"
#include "Zerezozu/Domain/Store/AppUsageManager.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "ZerezozuCore/Date.h"

#include <string>

using ZerezozuCore::Date;

namespace {

// The debug form of an optional date: Optional(2024-05-01 12:30:00 +0000), or nil.
std::string optionalDescription(const std::optional<Date> &date) {
    return date ? "Optional(" + date->description() + ")" : "nil";
}

} // namespace

GrowthManager::GrowthManager()
    : GrowthManager(AppUsageManager::shared(), LocalNotificationManager::shared()) {}

GrowthManager::GrowthManager(AppUsageManager &appUsageManager,
                             LocalNotificationManager &notifications,
                             ReviewRequester reviewRequester)
    : m_appUsageManager(appUsageManager)
    , m_notifications(notifications)
    , m_reviewRequester(std::move(reviewRequester)) {}

GrowthManager &GrowthManager::shared() {
    static GrowthManager instance;
    return instance;
}

void GrowthManager::setup() {
    m_appUsageManager.recordLaunch();
    LocalNotificationManager::registerCategories();
    Log::info("setup last launch: " + optionalDescription(m_appUsageManager.lastLaunchTime.get()) +
              " launch: " + std::to_string(m_appUsageManager.launchCount.get()) +
              " review request: " + std::to_string(m_appUsageManager.reviewRequestCount.get()));
}

bool GrowthManager::shouldRequestReview() const {
    const std::optional<Date> lastRequest = m_appUsageManager.lastReviewRequestDate.get();
    if (!lastRequest) {
        // Never asked: the first wheel spin is reason enough, whatever tool is in use now.
        return m_appUsageManager.wheelSpinCount.get() > 0;
    }
    // At most once per build; a different build (even an older one) opens the rule again.
    if (m_appUsageManager.lastReviewRequestBuild.get() == m_appUsageManager.currentAppBuild.get()) {
        return false;
    }
    // A last request in the future (clock set back) gives a negative time and no request.
    return Date::now().timeIntervalSince(*lastRequest) >= reviewInterval;
}

bool GrowthManager::requestReview() {
    Log::info("Request review in app");
    return Platform::reviewController().requestReview();
}

QCoro::Task<bool> GrowthManager::reviewOnAppStore() {
    Log::info("Review on App Store");
    const AppStoreSettings settings = AppStoreSettings::load(Platform::UserDefaults::standard());
    const bool opened = co_await Platform::urlOpener().open(settings.writeReviewUrl());
    co_return opened;
}

void GrowthManager::recordToolUse(ToolType tool) {
    switch (tool) {
    case ToolType::wheel:
        AppUsageManager::increment(m_appUsageManager.wheelSpinCount);
        break;
    case ToolType::finger:
        AppUsageManager::increment(m_appUsageManager.fingerRouletteCount);
        break;
    case ToolType::number:
        AppUsageManager::increment(m_appUsageManager.numberGenerateCount);
        break;
    case ToolType::coin:
        AppUsageManager::increment(m_appUsageManager.coinFlipCount);
        break;
    }
    if (tool == ToolType::wheel) {
        // Replaces the pending reminders, so they always count from the last spin.
        m_notifications.scheduleWheelReminders();
    }
    if (shouldRequestReview() && m_reviewRequester && m_reviewRequester()) {
        m_appUsageManager.recordReviewRequest();
    }
}
