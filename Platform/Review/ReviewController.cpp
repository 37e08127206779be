#include "Platform/Review/ReviewController.h"

#include "Platform/Review/DesktopReviewController.h"

#include <utility>

namespace Platform {

namespace {

ReviewController *&installedController() {
    static ReviewController *controller = nullptr;
    return controller;
}

} // namespace

ReviewController::~ReviewController() = default;

ReviewController &reviewController() {
    if (ReviewController *installed = installedController()) {
        return *installed;
    }
    static DesktopReviewController fallback;
    return fallback;
}

ReviewController *setReviewController(ReviewController *controller) {
    return std::exchange(installedController(), controller);
}

} // namespace Platform
