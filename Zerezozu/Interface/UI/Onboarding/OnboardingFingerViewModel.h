#pragma once

#include "Zerezozu/Domain/Utilities/EaseOutTimer.h"
#include "ZerezozuCore/Delay.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The finger demo of the introduction: the first time its page is current, two hands slide in
// (after 0.25 s), their finger markers show (0.25 s later), and after another 0.5 s a roll
// hops between the two markers for 2 s and always ends on the second (red) one, the first
// dimmed. A change of the page during a pause cuts the pauses short: the remaining steps run
// at once. Haptics only; nothing is recorded. Leaving the screen freezes the roll where it is.
// Main thread only; the pauses and the roll run on the main scheduler.
class OnboardingFingerViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isActive READ isActive WRITE setActive NOTIFY isActiveChanged)
    Q_PROPERTY(bool hasAnimated READ hasAnimated NOTIFY stateChanged)
    Q_PROPERTY(bool showFingers READ showFingers NOTIFY stateChanged)
    Q_PROPERTY(bool showFingerDots READ showFingerDots NOTIFY stateChanged)
    // 0 or 1, or -1 before the roll.
    Q_PROPERTY(int selectedFinger READ selectedFingerIndex NOTIFY stateChanged)
    Q_PROPERTY(bool rollingEnded READ rollingEnded NOTIFY stateChanged)
    Q_PROPERTY(bool rolling READ isRolling NOTIFY stateChanged)
    // The TouchDotState (as an int) of the blue marker above and the red one below.
    Q_PROPERTY(int firstMarkerState READ firstMarkerState NOTIFY stateChanged)
    Q_PROPERTY(int secondMarkerState READ secondMarkerState NOTIFY stateChanged)

public:
    static constexpr double rollDuration = 2.0;

    explicit OnboardingFingerViewModel(QObject *parent = nullptr);
    ~OnboardingFingerViewModel() override;

    bool isActive() const { return m_isActive; }
    void setActive(bool active);
    bool hasAnimated() const { return m_hasAnimated; }
    bool showFingers() const { return m_showFingers; }
    bool showFingerDots() const { return m_showFingerDots; }
    std::optional<int> selectedFinger() const { return m_selectedFinger; }
    int selectedFingerIndex() const { return m_selectedFinger.value_or(-1); }
    bool rollingEnded() const { return m_rollingEnded; }
    bool isRolling() const { return m_timer && m_timer->isRunning(); }

    // The TouchDotState (as an int) of marker 0 or 1: highlighted when selected, else dimmed
    // once the roll has ended, else normal.
    int markerState(int marker) const;
    int firstMarkerState() const { return markerState(0); }
    int secondMarkerState() const { return markerState(1); }

    // The view came on screen: runs the demo if its page is current.
    Q_INVOKABLE void appeared();
    // The view left the screen: no further roll steps.
    Q_INVOKABLE void stopTimer();

    // One call of the roll's timer; the last one (`finished`) settles on marker 1.
    void handleTick(bool finished);

signals:
    void isActiveChanged();
    void stateChanged();

private:
    struct Step {
        std::chrono::milliseconds wait;
        std::function<void()> action;
    };

    void runDemo();
    void runNextStep();
    // A page change cut the pause short: the rest of the sequence, back to back.
    void runRemainingSteps();

    std::vector<Step> m_steps;
    std::size_t m_nextStep = 0;
    ZerezozuCore::Delay m_pause;
    std::unique_ptr<EaseOutTimer> m_timer;
    bool m_isActive = false;
    bool m_hasAnimated = false;
    bool m_showFingers = false;
    bool m_showFingerDots = false;
    std::optional<int> m_selectedFinger;
    bool m_rollingEnded = false;
};
