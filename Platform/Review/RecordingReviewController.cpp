#include "Platform/Review/RecordingReviewController.h"

namespace Platform {

RecordingReviewController::RecordingReviewController()
    : m_previous(setReviewController(this)) {}

RecordingReviewController::~RecordingReviewController() {
    setReviewController(m_previous);
}

bool RecordingReviewController::requestReview() {
    ++m_requestCount;
    if (!m_hasWindow) {
        return false;
    }
    ++m_grantedCount;
    return true;
}

} // namespace Platform
