#pragma once

#include "Platform/Analytics/RecordingEventLogger.h"
#include "Platform/Clipboard/RecordingClipboard.h"
#include "Platform/Haptics/RecordingHapticBackend.h"
#include "Platform/Notifications/RecordingNotificationCenter.h"
#include "Platform/Review/RecordingReviewController.h"
#include "Platform/Storefront/RecordingStorefront.h"
#include "Platform/Tips/RecordingDatastore.h"
#include "Platform/UrlOpener/RecordingUrlOpener.h"
#include "Platform/UserActivities/RecordingUserActivityCenter.h"
#include "Platform/Watch/RecordingWatchSession.h"
#include "Platform/Widgets/RecordingWidgetCenter.h"
#include "Zerezozu/Interface/App/AppContainer.h"

#include <memory>

namespace ContainerTestSupport {

// A recording fake of every platform service the app container hands out. A container built on
// environment() installs them, so the code under test reaches them through the services' own
// accessors, as it reaches the live ones in the program.
struct RecordingServices {
    // The container's environment over the fakes; every other field is the app's own, the
    // cloud sync engine too (over the test's WHEELWISE_CLOUD).
    AppContainer::Environment environment() const {
        return AppContainer::Environment{
            .watchSession = watchSession,
            .widgetCenter = widgetCenter,
            .userActivities = userActivities,
            .notificationCenter = notificationCenter,
            .storefront = storefront,
            .tipsDatastore = tipsDatastore,
            .hapticBackend = hapticBackend,
            .reviewController = reviewController,
            .urlOpener = urlOpener,
            .clipboard = clipboard,
            .eventLogger = eventLogger,
            // Tests run their schedulers until idle; sync runs when they ask.
            .syncAutomatically = false,
        };
    }

    std::shared_ptr<Platform::Watch::RecordingWatchSession> watchSession =
        std::make_shared<Platform::Watch::RecordingWatchSession>();
    std::shared_ptr<Platform::Widgets::RecordingWidgetCenter> widgetCenter =
        std::make_shared<Platform::Widgets::RecordingWidgetCenter>();
    std::shared_ptr<Platform::UserActivities::RecordingUserActivityCenter> userActivities =
        std::make_shared<Platform::UserActivities::RecordingUserActivityCenter>();
    std::shared_ptr<Platform::Notifications::RecordingNotificationCenter> notificationCenter =
        std::make_shared<Platform::Notifications::RecordingNotificationCenter>();
    std::shared_ptr<Platform::Storefront::RecordingStorefront> storefront =
        std::make_shared<Platform::Storefront::RecordingStorefront>();
    std::shared_ptr<Platform::Tips::RecordingDatastore> tipsDatastore =
        std::make_shared<Platform::Tips::RecordingDatastore>();
    std::shared_ptr<Platform::Haptics::RecordingHapticBackend> hapticBackend =
        std::make_shared<Platform::Haptics::RecordingHapticBackend>();
    std::shared_ptr<Platform::RecordingReviewController> reviewController =
        std::make_shared<Platform::RecordingReviewController>();
    std::shared_ptr<Platform::RecordingUrlOpener> urlOpener =
        std::make_shared<Platform::RecordingUrlOpener>();
    std::shared_ptr<Platform::RecordingClipboard> clipboard =
        std::make_shared<Platform::RecordingClipboard>();
    std::shared_ptr<Platform::Analytics::RecordingEventLogger> eventLogger =
        std::make_shared<Platform::Analytics::RecordingEventLogger>();
};

} // namespace ContainerTestSupport
