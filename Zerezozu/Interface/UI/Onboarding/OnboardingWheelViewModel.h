#pragma once

#include "Packages/SpinWheel/Quick/SpinWheelView.h"
#include "Zerezozu/Interface/UI/Onboarding/OnboardingDemo.h"
#include "ZerezozuCore/Option.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <vector>

// The wheel demo of the introduction's first page: the first time its page is current, a
// sample wheel comes in and, half a second later, spins once by itself. The wheel has a fixed
// look of its own, whatever the user's wheel settings; it plays haptics only, records nothing
// and stays spinnable by hand afterwards. Main thread only; the pause runs on the main
// scheduler.
class OnboardingWheelViewModel : public OnboardingDemo {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showWheel READ showWheel NOTIFY stateChanged)
    Q_PROPERTY(QVariant spinTrigger READ spinTrigger NOTIFY stateChanged)
    // The wheel made by makeWheel(), for its colour scheme.
    Q_PROPERTY(QQuickItem *wheelItem READ wheelItem NOTIFY wheelChanged)

public:
    static constexpr double spinDuration = 2.0;

    // Over the valid options of the app's sample decision.
    explicit OnboardingWheelViewModel(QObject *parent = nullptr);
    ~OnboardingWheelViewModel() override;

    bool showWheel() const { return m_showWheel; }
    QVariant spinTrigger() const { return m_spinTrigger; }

    const std::vector<ZerezozuCore::Option> &options() const { return m_options; }
    void setOptions(std::vector<ZerezozuCore::Option> options);

    // Makes the demo's wheel inside `container` (which owns it), filling it, with its slices,
    // its fixed configuration, the spin trigger and the haptics of its callbacks.
    Q_INVOKABLE void makeWheel(QQuickItem *container);
    SpinWheel::SpinWheelView *wheel() const { return m_wheel; }
    QQuickItem *wheelItem() const;

signals:
    void wheelChanged();

protected:
    // The wheel comes in; the play spins it.
    void begin() override;
    void play() override;

private:
    void configureWheel();

    std::vector<ZerezozuCore::Option> m_options;
    QPointer<SpinWheel::SpinWheelView> m_wheel;
    bool m_showWheel = false;
    QVariant m_spinTrigger;
};
