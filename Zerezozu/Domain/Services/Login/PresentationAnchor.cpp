/*
 * Decides whether a sign-in has a window to appear over: a set provider function answers first,
 * otherwise a visible top-level window does.
 */
#include "Zerezozu/Domain/Services/Login/PresentationAnchor.h"

#include <QGuiApplication>
#include <QWindow>

namespace PresentationAnchor {

namespace {
std::function<bool()> &provider() {
    static std::function<bool()> function;
    return function;
}
} // namespace

bool isAvailable() {
    if (provider()) {
        return provider()();
    }
    // Without a QGuiApplication there are no windows to ask for; a missing application object also
    // ends here.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr) {
        return false;
    }
    for (const QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible()) {
            return true;
        }
    }
    return false;
}

void setProvider(std::function<bool()> function) {
    provider() = std::move(function);
}

} // namespace PresentationAnchor
