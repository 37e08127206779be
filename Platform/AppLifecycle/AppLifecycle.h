#pragma once

#include <QObject>

namespace Platform {

// Tells observers when the application goes to the background and when it is about to come
// back, from Qt's application state: hidden or suspended is the background; leaving it for
// inactive or active is the return to the foreground. Losing the focus alone (inactive) is not
// the background. Lives on the main thread.
class AppLifecycle final : public QObject {
    Q_OBJECT

public:
    // Follows the QGuiApplication's state changes. Made on first use, after the application.
    static AppLifecycle &shared();

    // Follows nothing until handleApplicationState() is called: for tests.
    explicit AppLifecycle(Qt::ApplicationState initialState = Qt::ApplicationActive);

    bool isInBackground() const { return m_inBackground; }
    // In the foreground and taking input.
    bool isActive() const { return m_active; }

    // Takes the application's new state and emits the notification it amounts to, if any.
    void handleApplicationState(Qt::ApplicationState state);

signals:
    void didEnterBackground();
    void willEnterForeground();
    // The application has become active (after any willEnterForeground()).
    void didBecomeActive();

private:
    bool m_inBackground;
    bool m_active;
};

} // namespace Platform
