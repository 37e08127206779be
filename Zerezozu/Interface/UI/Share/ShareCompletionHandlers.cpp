#include "Zerezozu/Interface/UI/Share/ShareCompletionHandlers.h"

#include "Platform/ShareSheet/ActivityError.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/UI/Presentation/HUD.h"
#include "Zerezozu/Interface/UI/Presentation/UIHelper.h"
#include "Zerezozu/Interface/UI/Share/ShareActivityType.h"

namespace ShareCompletionHandlers {

namespace {

// Logs the line every ending writes; whether a copy activity completed (it showed its toast).
bool logAndToastCopy(const ShareActivityCompletion &activity) {
    Log::info(QStringLiteral("Share with activity type ") +
                  activity.activityType.value_or(QStringLiteral("nil")) +
                  QStringLiteral(" completed: ") +
                  (activity.completed ? QStringLiteral("true") : QStringLiteral("false")),
              "ShareSheet.cpp");
    if (activity.completed && (activity.activityType == ActivityType::copyLink ||
                               activity.activityType == ActivityType::copyAsPlainText)) {
        //% "Copied to the clipboard"
        HUD::showText(qtTrId("common_copied_to_pasteboard"));
        return true;
    }
    return false;
}

} // namespace

void zerezozu(const ShareCompletion &completion) {
    if (std::holds_alternative<WheelGallerySubmitted>(completion)) {
        //% "Submitted to the gallery for review"
        HUD::showText(qtTrId("wheel_gallery_submitted_for_review"));
        return;
    }
    const auto &activity = std::get<ShareActivityCompletion>(completion);
    if (logAndToastCopy(activity) || !activity.error) {
        return;
    }
    try {
        std::rethrow_exception(activity.error);
    } catch (const std::exception &error) {
        UIHelper::showErrorAlert(error);
    } catch (...) {
        UIHelper::showErrorAlert(std::runtime_error("Unknown error"));
    }
}

void url(const ShareCompletion &completion) {
    const auto *activity = std::get_if<ShareActivityCompletion>(&completion);
    if (activity == nullptr) {
        return;
    }
    logAndToastCopy(*activity);
    // Opening the link, which no program of the desktop took: the one failure the user would
    // otherwise not notice, as the sheet is gone and nothing opened.
    if (activity->error) {
        try {
            std::rethrow_exception(activity->error);
        } catch (const Platform::ShareSheet::ActivityError &error) {
            if (error.code() == Platform::ShareSheet::ActivityError::Code::noHandler) {
                UIHelper::tellLinkNotOpened();
            }
        } catch (...) {
        }
    }
}

} // namespace ShareCompletionHandlers
