#pragma once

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

// The process-wide controller. Until one is installed, a DesktopReviewController.
ReviewController &reviewController();

// Installs (or, with nullptr, removes) the process-wide controller and returns the one installed
// before (nullptr for none). The caller keeps ownership and keeps it alive while it is installed.
ReviewController *setReviewController(ReviewController *controller);

} // namespace Platform
