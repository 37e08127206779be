#include "Zerezozu/Interface/UI/Presentation/PresentationHost.h"
#include "Zerezozu/Interface/UI/Presentation/UIApplication+Utils.h"

#include <QGuiApplication>
#include <QQuickWindow>

PresentationHost *UIApplication::activeKeyWindow() {
    const QList<PresentationHost *> hosts = PresentationHost::hosts();
    QWindow *const focused = QGuiApplication::focusWindow();
    PresentationHost *firstVisible = nullptr;
    PresentationHost *firstInWindow = nullptr;
    for (PresentationHost *host : hosts) {
        QQuickWindow *const window = host->window();
        if (window == nullptr) {
            continue;
        }
        if (focused != nullptr && window == focused) {
            return host;
        }
        if (firstVisible == nullptr && window->isVisible()) {
            firstVisible = host;
        }
        if (firstInWindow == nullptr) {
            firstInWindow = host;
        }
    }
    return firstVisible != nullptr ? firstVisible : firstInWindow;
}

PresentedScreen *UIApplication::topViewController() {
    PresentationHost *const window = activeKeyWindow();
    return window != nullptr ? window->topScreen() : nullptr;
}
