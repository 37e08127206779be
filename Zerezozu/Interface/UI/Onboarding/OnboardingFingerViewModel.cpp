/*
 * Plays a fixed list of timed steps, the last of which starts a roll between two markers.
 * runDemo() lets the list start once, and runNextStep() chains one pause to the next. m_nextStep
 * is shared with runRemainingSteps(), so a page change resumes where the pauses had got to.
 */
#include "Zerezozu/Interface/UI/Onboarding/OnboardingFingerViewModel.h"

#include "Zerezozu/Domain/Models/TouchData.h"
#include "Zerezozu/Domain/Utilities/Haptic.h"
#include "ZerezozuCore/SecureRandom.h"

#include <chrono>

using namespace std::chrono_literals;

OnboardingFingerViewModel::OnboardingFingerViewModel(QObject *parent)
    : QObject(parent) {
    // Each wait counts from the step before, so the roll starts about one second after the demo.
    m_steps = {
        {250ms,
         [this] {
             m_showFingers = true;
             emit stateChanged();
         }},
        {250ms,
         [this] {
             m_showFingerDots = true;
             emit stateChanged();
         }},
        {500ms,
         [this] {
             m_timer = std::make_unique<EaseOutTimer>(
                 rollDuration, [this](bool finished) { handleTick(finished); });
             m_timer->start();
             // isRolling() reads the timer, so starting it has to be announced.
             emit stateChanged();
         }},
    };
}

OnboardingFingerViewModel::~OnboardingFingerViewModel() = default;

void OnboardingFingerViewModel::setActive(bool active) {
    if (active == m_isActive) {
        return;
    }
    m_isActive = active;
    emit isActiveChanged();
    if (m_pause.isPending()) {
        runRemainingSteps();
    }
    runDemo();
}

void OnboardingFingerViewModel::appeared() {
    runDemo();
}

void OnboardingFingerViewModel::runDemo() {
    if (!m_isActive || m_hasAnimated) {
        return;
    }
    m_hasAnimated = true;
    emit stateChanged();
    runNextStep();
}

void OnboardingFingerViewModel::runNextStep() {
    if (m_nextStep >= m_steps.size()) {
        return;
    }
    m_pause.start(m_steps[m_nextStep].wait, [this] {
        // m_nextStep moves on before the action is called, so a step is not run twice.
        m_steps[m_nextStep++].action();
        runNextStep();
    });
}

void OnboardingFingerViewModel::runRemainingSteps() {
    // A pause left pending would later index m_steps past its end, as its callback does not check
    // m_nextStep.
    m_pause.cancel();
    while (m_nextStep < m_steps.size()) {
        m_steps[m_nextStep++].action();
    }
}

void OnboardingFingerViewModel::stopTimer() {
    if (m_timer) {
        m_timer->stop();
        emit stateChanged();
    }
}

int OnboardingFingerViewModel::markerState(int marker) const {
    // An empty m_selectedFinger equals no marker, so before the roll both are normal.
    if (m_selectedFinger == marker) {
        return static_cast<int>(TouchDotState::highlighted);
    }
    return static_cast<int>(m_rollingEnded ? TouchDotState::dimmed : TouchDotState::normal);
}

void OnboardingFingerViewModel::handleTick(bool finished) {
    if (finished) {
        Haptic::notification(Platform::Haptics::NotificationFeedbackType::success);
        m_selectedFinger = 1;
        m_rollingEnded = true;
    } else {
        Haptic::selection();
        m_selectedFinger = static_cast<int>(ZerezozuCore::randomBelow(2));
    }
    emit stateChanged();
}
