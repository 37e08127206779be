#pragma once

#include "ZerezozuCore/Delay.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// What the introduction's animated demos share: the first time the demo's page is current
// (`isActive`) or its view appears while it is, the demo begins, waits half a second and then
// plays, once only. A change of the page while the pause runs cuts the pause short: the play
// follows at once. Main thread only; the pause runs on the main scheduler.
class OnboardingDemo : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool isActive READ isActive WRITE setActive NOTIFY isActiveChanged)
    Q_PROPERTY(bool hasAnimated READ hasAnimated NOTIFY stateChanged)

public:
    bool isActive() const { return m_isActive; }
    void setActive(bool active);
    bool hasAnimated() const { return m_hasAnimated; }

    // The view came on screen: runs the demo if its page is current.
    Q_INVOKABLE void appeared();

signals:
    void isActiveChanged();
    void stateChanged();

protected:
    explicit OnboardingDemo(QObject *parent = nullptr);

    // The demo begins, before its pause; stateChanged() is emitted after it.
    virtual void begin() {}
    // The pause has ended, or was cut short.
    virtual void play() = 0;
    // Drops a pause that has not ended, without playing.
    void cancelPause() { m_pause.cancel(); }

private:
    void run();

    ZerezozuCore::Delay m_pause;
    bool m_isActive = false;
    bool m_hasAnimated = false;
};
