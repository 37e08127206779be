#include "Platform/Review/ReviewController.h"

#include "Platform/Review/DesktopReviewController.h"
#include "ZerezozuCore/ServiceSlot.h"

namespace Platform {

ReviewController::~ReviewController() = default;

std::shared_ptr<ReviewController> liveReviewController() {
    static const std::shared_ptr<ReviewController> desktop =
        std::make_shared<DesktopReviewController>();
    return desktop;
}

ReviewController &reviewController() {
    return *ZerezozuCore::ServiceSlot<ReviewController>::installedOr(&liveReviewController);
}

} // namespace Platform
