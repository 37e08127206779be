#pragma once

#include "Platform/Review/ReviewController.h"
#include "ZerezozuCore/ServiceSlot.h"

namespace Platform {

// A review controller for tests: counts the requests and answers as if the app had (or had not)
// a foreground-active window. Installs itself for its lifetime and puts the previous controller
// back when destroyed.
class RecordingReviewController final : public ReviewController {
public:
    RecordingReviewController();
    ~RecordingReviewController() override;

    bool requestReview() override;

    // True by default: the app is in the foreground with an active window.
    void setHasForegroundActiveWindow(bool hasWindow) { m_hasWindow = hasWindow; }
    // Every request, including those refused for want of a window.
    int requestCount() const { return m_requestCount; }
    // The requests that were handed over.
    int grantedCount() const { return m_grantedCount; }

private:
    bool m_hasWindow = true;
    int m_requestCount = 0;
    int m_grantedCount = 0;
    // Last, so that it ends first: nothing reaches the fake once it is going.
    ZerezozuCore::ServiceSlot<ReviewController>::Installation m_installation{*this};
};

} // namespace Platform
