/*
 * Replaces the pending wheel reminders in two stages. The old ones are removed at once; then the
 * settings are fetched, checkAuthorization turns them into a yes or no, asking for permission if
 * needed, and only a yes leads to new requests being built and added. A reminder's identifier
 * serves both stages: it is the key by which the next call removes the request, and its hash picks
 * the texts. The object's one piece of state is a token that tells late answers whether it still
 * exists.
 */
#include "Zerezozu/Domain/Managers/LocalNotificationManager.h"

#include "Platform/Notifications/NotificationCenter.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "ZerezozuCore/Scheduler.h"

#include <QString>
#include <QtGlobal>
#include <vector>

using namespace Platform::Notifications;

namespace {

// Both members are translation ids, which makeRequest passes to qtTrId. A pair's position in the
// table decides which identifiers get it, so reordering changes the texts of existing reminders.
struct TextPair {
    const char *title;
    const char *body;
};

// The texts are looked up when a reminder is built, in the language of that moment.
constexpr std::array<TextPair, LocalNotificationManager::textPairCount> textPairs = {{
    {//% "Still deciding?"
     QT_TRID_NOOP("notification_wheel_reminder_title_1"),
     //% "Your wheels are waiting. Give one a spin."
     QT_TRID_NOOP("notification_wheel_reminder_body_1")},
    {//% "Can't make up your mind?"
     QT_TRID_NOOP("notification_wheel_reminder_title_2"),
     //% "Let the wheel choose for you."
     QT_TRID_NOOP("notification_wheel_reminder_body_2")},
    {//% "Miss the wheel?"
     QT_TRID_NOOP("notification_wheel_reminder_title_3"),
     //% "It has been a while. Come back and spin."
     QT_TRID_NOOP("notification_wheel_reminder_body_3")},
    {//% "Decision time"
     QT_TRID_NOOP("notification_wheel_reminder_title_4"),
     //% "Spin a wheel and let chance pick."
     QT_TRID_NOOP("notification_wheel_reminder_body_4")},
    {//% "Feeling lucky?"
     QT_TRID_NOOP("notification_wheel_reminder_title_5"),
     //% "One spin is all it takes."
     QT_TRID_NOOP("notification_wheel_reminder_body_5")},
    {//% "Need a little help choosing?"
     QT_TRID_NOOP("notification_wheel_reminder_title_6"),
     //% "Your next decision is one spin away."
     QT_TRID_NOOP("notification_wheel_reminder_body_6")},
}};

void onMainThread(std::function<void()> work) {
    ZerezozuCore::mainScheduler().schedule(ZerezozuCore::Scheduler::Duration::zero(),
                                           std::move(work));
}

} // namespace

// Only the lifetime of this shared pointer matters: weak copies expire when the manager is
// destroyed, and the pointer inside is not read.
LocalNotificationManager::LocalNotificationManager()
    : m_self(std::make_shared<LocalNotificationManager *>(this)) {}

LocalNotificationManager::~LocalNotificationManager() = default;

LocalNotificationManager &LocalNotificationManager::shared() {
    static LocalNotificationManager instance;
    return instance;
}

void LocalNotificationManager::scheduleWheelReminders() {
    NotificationCenter &center = currentNotificationCenter();

    // The identifiers are fixed per reminder, so this list also covers whatever an earlier call
    // added.
    std::vector<std::string> identifiers{std::string(legacyIdentifier)};
    for (const Reminder &reminder : reminders) {
        identifiers.push_back(identifier(reminder));
    }
    // Whatever the authorisation: reminders counted from an earlier spin are never left behind.
    center.removePendingNotificationRequests(std::move(identifiers));

    // A weak pointer, since the answer may come after the manager is gone and must not keep the
    // token alive.
    const std::weak_ptr<LocalNotificationManager *> weakSelf = m_self;
    center.getNotificationSettings([weakSelf](const NotificationSettings &settings) {
        checkAuthorization(settings, [weakSelf](bool allowed) {
            // Checked on the main thread, after both possible waits, for the settings and for the
            // user's permission. When it fails, the old reminders are already removed and none
            // replace them.
            if (weakSelf.expired() || !allowed) {
                return;
            }
            NotificationCenter &current = currentNotificationCenter();
            for (const Reminder &reminder : reminders) {
                current.add(
                    makeRequest(reminder), [](const std::optional<NotificationError> &error) {
                        // A failed request is only logged; the others are still added.
                        if (error) {
                            Log::error("Failed to schedule wheel reminder notification", &*error);
                        }
                    });
            }
        });
    });
}

void LocalNotificationManager::registerCategories() {
    // The same constant goes into each request's categoryIdentifier, which is how a reminder is
    // tied to this category.
    currentNotificationCenter().setNotificationCategories(
        {NotificationCategory{std::string(reminderCategory), {}, {}}});
}

void LocalNotificationManager::checkAuthorization(const NotificationSettings &settings,
                                                  std::function<void(bool allowed)> completion) {
    // Every outcome goes through here, so completion is handed to the main scheduler even when the
    // answer is known at once. The lambda owns its copy of completion because the permission
    // answer can outlast this call.
    const auto deliver = [completion = std::move(completion)](bool allowed) {
        onMainThread([completion, allowed] { completion(allowed); });
    };
    switch (settings.authorizationStatus) {
    case AuthorizationStatus::notDetermined: {
        AuthorizationOptions options;
        options.alert = true;
        options.provisional = true;
        currentNotificationCenter().requestAuthorization(
            options, [deliver](bool granted, const std::optional<NotificationError> &error) {
                // An error is logged but does not decide anything; granted alone is passed on.
                if (error) {
                    Log::error("Failed to request provisional notification authorization", &*error);
                }
                deliver(granted);
            });
        return;
    }
    case AuthorizationStatus::authorized:
    case AuthorizationStatus::provisional:
        deliver(true);
        return;
    case AuthorizationStatus::denied:
    // Ephemeral authorisation counts as a no, just like a denial.
    case AuthorizationStatus::ephemeral:
        break;
    }
    deliver(false);
}

std::string LocalNotificationManager::identifier(const Reminder &reminder) {
    return std::string(identifierPrefix) + std::string(reminder.suffix);
}

int LocalNotificationManager::textPairNumber(std::string_view identifier) {
    // 64-bit FNV-1a over the identifier's UTF-8 bytes: stable across runs and builds, unlike
    // std::hash.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char character : identifier) {
        // The cast keeps bytes above 127 from being sign-extended: 0xC3 in a signed char would
        // otherwise flip all the upper bits of the hash. The multiplication then wraps modulo
        // 2^64, as unsigned arithmetic does.
        hash ^= static_cast<std::uint8_t>(character);
        hash *= 0x100000001b3ULL;
    }
    // The remainder is 0 to 5, so the result is 1 to 6. An empty identifier leaves the starting
    // hash, whose remainder is 5, and gets 6. Different identifiers may share a number.
    return static_cast<int>(hash % static_cast<std::uint64_t>(textPairCount)) + 1;
}

NotificationRequest LocalNotificationManager::makeRequest(const Reminder &reminder) {
    NotificationRequest request;
    request.identifier = identifier(reminder);
    // Pair numbers start at 1 and the array at 0. Title and body come from the same pair, so they
    // fit together.
    const TextPair &texts =
        textPairs.at(static_cast<std::size_t>(textPairNumber(request.identifier) - 1));
    // The request holds finished strings, so a later change of language does not reach reminders
    // already pending.
    request.content.title = qtTrId(texts.title).toStdString();
    request.content.body = qtTrId(texts.body).toStdString();
    request.content.categoryIdentifier = std::string(reminderCategory);
    request.content.userInfo = ZerezozuCore::Json::object();
    request.content.userInfo["type"] = std::string(reminderCategory);
    // A delay rather than a date: 172800 seconds is 2 days, and the longest, 7776000, is 90. As
    // none repeats, nothing more fires after that until reminders are scheduled again.
    request.trigger.timeInterval = static_cast<double>(reminder.delaySeconds);
    request.trigger.repeats = false;
    return request;
}
