#include "Platform/Review/DesktopReviewController.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QWindow>

namespace Platform {

namespace {

Q_LOGGING_CATEGORY(lcReview, "wheelwise.review")

} // namespace

QWindow *DesktopReviewController::foregroundActiveWindow() {
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) {
        return nullptr;
    }
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (window->isActive()) {
            return window;
        }
    }
    return nullptr;
}

bool DesktopReviewController::requestReview() {
    QWindow *const window = foregroundActiveWindow();
    if (!window) {
        return false;
    }
    qCInfo(lcReview) << "The store's review prompt would be requested over window"
                     << window->title() << "(no store on this desktop)";
    return true;
}

} // namespace Platform
