#pragma once

#include "Platform/Review/ReviewController.h"

class QWindow;

namespace Platform {

// The review controller of this desktop, which has no store to rate the app in: it finds the
// window the prompt would be shown over and notes in the debug log that it would be asked for.
class DesktopReviewController final : public ReviewController {
public:
    bool requestReview() override;

    // The first top-level window that is active while the application is active; none when the
    // application is not in the foreground.
    static QWindow *foregroundActiveWindow();
};

} // namespace Platform
