#include "Zerezozu/Interface/UI/Presentation/HUD.h"

#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Interface/UI/Presentation/PresentationHost.h"
#include "Zerezozu/Interface/UI/Presentation/ProgressHud.h"
#include "Zerezozu/Interface/UI/Presentation/UIApplication+Utils.h"
#include "ZerezozuCore/Scheduler.h"

#include <QCoreApplication>
#include <QThread>
#include <utility>

namespace {

// A HUD is part of the window: off the main thread, the work is handed to it.
template<typename Work>
void onMainThread(Work work) {
    const QCoreApplication *const app = QCoreApplication::instance();
    if (app == nullptr) {
        return; // no application, no window to show anything in
    }
    if (QThread::currentThread() == app->thread()) {
        work();
        return;
    }
    ZerezozuCore::mainScheduler().schedule(ZerezozuCore::Scheduler::Duration::zero(),
                                           std::move(work));
}

// The layer of the active window; none without a window, and then nothing is shown.
QQuickItem *hostView() {
    PresentationHost *const window = UIApplication::activeKeyWindow();
    return window != nullptr ? window->hudLayer() : nullptr;
}

// The newer system's rounder corners.
qreal bezelCornerRadius() {
    return Platform::PlatformInfo::isAtLeast(26) ? 16 : 12;
}

} // namespace

void HUD::showText(const QString &text) {
    onMainThread([text] {
        ProgressHud *const hud = ProgressHud::show(hostView(), true);
        if (hud == nullptr) {
            return;
        }
        hud->setMode(ProgressHud::Mode::Text);
        hud->setText(text);
        hud->setNumberOfLines(0);
        hud->setCornerRadius(bezelCornerRadius());
        hud->setClipsToBounds(true);
        hud->hide(true, toastDuration);
    });
}

void HUD::showLoading() {
    onMainThread([] {
        ProgressHud *const hud = ProgressHud::show(hostView(), true);
        if (hud == nullptr) {
            return;
        }
        hud->setMode(ProgressHud::Mode::Indeterminate);
        hud->setCornerRadius(bezelCornerRadius());
        hud->setClipsToBounds(true);
    });
}

void HUD::hideLoading() {
    onMainThread([] { ProgressHud::hide(hostView(), true); });
}
