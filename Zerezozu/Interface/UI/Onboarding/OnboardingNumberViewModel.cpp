/*
 * Shows random numbers on the ticks of a timer that play() starts, then replaces them with
 * finalResult on the finishing call.
 */
#include "Zerezozu/Interface/UI/Onboarding/OnboardingNumberViewModel.h"

#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Domain/Utilities/Haptic.h"

#include <QRandomGenerator>

OnboardingNumberViewModel::OnboardingNumberViewModel(QObject *parent)
    : OnboardingDemo(parent) {}

OnboardingNumberViewModel::~OnboardingNumberViewModel() = default;

int OnboardingNumberViewModel::fontPixelSize() {
    return Platform::PlatformInfo::deviceIdiom() == Platform::DeviceIdiom::phone ? 100 : 200;
}

void OnboardingNumberViewModel::play() {
    m_timer = std::make_unique<EaseOutTimer>(countDuration,
                                             [this](bool finished) { handleTick(finished); });
    m_timer->start();
    emit stateChanged();
}

void OnboardingNumberViewModel::stopTimer() {
    // Without this, a view that left during the pause would have its count start off screen. The
    // demo does not begin again afterwards, since it already counts as animated.
    cancelPause();
    if (m_timer) {
        m_timer->stop();
        emit stateChanged();
    }
}

void OnboardingNumberViewModel::handleTick(bool finished) {
    if (finished) {
        Haptic::notification(Platform::Haptics::NotificationFeedbackType::success);
        m_result = finalResult;
    } else {
        Haptic::selection();
        // The bound is exclusive: 0 to 99, two digits at most.
        m_result = QRandomGenerator::global()->bounded(100);
    }
    emit stateChanged();
}
