#include "Platform/Review/RecordingReviewController.h"

namespace Platform {

RecordingReviewController::RecordingReviewController() = default;

RecordingReviewController::~RecordingReviewController() = default;

bool RecordingReviewController::requestReview() {
    ++m_requestCount;
    if (!m_hasWindow) {
        return false;
    }
    ++m_grantedCount;
    return true;
}

} // namespace Platform
