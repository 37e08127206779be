#pragma once

#include <memory>

namespace Platform {

// Asks the store to show its review prompt. Main thread only.
class ReviewController {
public:
    ReviewController() = default;
    ReviewController(const ReviewController &) = delete;
    ReviewController &operator=(const ReviewController &) = delete;
    virtual ~ReviewController();

    // Asks for the prompt over the app's foreground-active window. False when there is none (the
    // app is in the background, or its windows are inactive): nothing was asked. True means the
    // request was handed over; whether a prompt is shown is the store's decision.
    virtual bool requestReview() = 0;
};

// The process-wide controller: the one installed in its ServiceSlot (the app container's), else
// the live one.
ReviewController &reviewController();

// The DesktopReviewController of this process, made on first use.
std::shared_ptr<ReviewController> liveReviewController();

} // namespace Platform
