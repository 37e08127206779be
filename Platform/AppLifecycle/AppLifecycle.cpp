/*
 * Reduces Qt's application states to two flags, background and active, and emits only when one of
 * them flips. shared() connects one instance for the whole process to QGuiApplication, whose state
 * changes then arrive in handleApplicationState(). That method settles the background flag first,
 * so going from hidden to active emits willEnterForeground() and then didBecomeActive().
 */
#include "Platform/AppLifecycle/AppLifecycle.h"

#include <QGuiApplication>

namespace Platform {

namespace {

bool isBackground(Qt::ApplicationState state) {
    return state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended;
}

} // namespace

AppLifecycle &AppLifecycle::shared() {
    // Never destroyed: observers may still be connected while the process winds down.
    static AppLifecycle *const lifecycle = [] {
        // Without a QGuiApplication this is null: the instance starts as active, is connected to
        // nothing, and does not pick up an application made later, since this runs once.
        auto *const app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
        auto *created = new AppLifecycle(app != nullptr ? QGuiApplication::applicationState()
                                                        : Qt::ApplicationActive);
        if (app != nullptr) {
            QObject::connect(app, &QGuiApplication::applicationStateChanged, created,
                             &AppLifecycle::handleApplicationState);
        }
        return created;
    }();
    return *lifecycle;
}

AppLifecycle::AppLifecycle(Qt::ApplicationState initialState)
    : m_inBackground(isBackground(initialState))
    , m_active(initialState == Qt::ApplicationActive) {}

void AppLifecycle::handleApplicationState(Qt::ApplicationState state) {
    const bool background = isBackground(state);
    if (background != m_inBackground) {
        // Set before the emit, so a slot that asks isInBackground() gets the new answer.
        m_inBackground = background;
        if (background) {
            emit didEnterBackground();
        } else {
            emit willEnterForeground();
        }
    }
    // Hidden to inactive leaves this flag alone, and active to inactive clears it without a
    // signal.
    const bool active = state == Qt::ApplicationActive;
    if (active != m_active) {
        m_active = active;
        if (active) {
            emit didBecomeActive();
        }
    }
}

} // namespace Platform
