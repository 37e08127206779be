/*
 * Runs a number demo once: becoming active or appearing leads to runDemo(), which starts a pause,
 * after which startCount() starts the timer whose ticks reach handleTick(). m_hasAnimated lets
 * only the first active run through and is never cleared. stateChanged tells the view about each
 * step.
 */
#include "Zerezozu/UI/Onboarding/OnboardingNumberViewModel.h"

#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Utilities/Haptic.h"

#include <QRandomGenerator>
#include <chrono>

using namespace std::chrono_literals;

OnboardingNumberViewModel::OnboardingNumberViewModel(QObject *parent)
    : QObject(parent) {}

OnboardingNumberViewModel::~OnboardingNumberViewModel() = default;

void OnboardingNumberViewModel::setActive(bool active) {
    if (active == m_isActive) {
        return;
    }
    m_isActive = active;
    emit isActiveChanged();
    // Cancelling the run in progress cuts its pause short: the count starts at once.
    if (m_pause.isPending()) {
        m_pause.cancel();
        startCount();
    }
    // After a pause was cut short this returns at once, since m_hasAnimated was set before that
    // pause began.
    runDemo();
}

int OnboardingNumberViewModel::fontPixelSize() {
    return Platform::PlatformInfo::deviceIdiom() == Platform::DeviceIdiom::phone ? 100 : 200;
}

void OnboardingNumberViewModel::appeared() {
    runDemo();
}

void OnboardingNumberViewModel::runDemo() {
    if (!m_isActive || m_hasAnimated) {
        return;
    }
    // Set before the pause, not after it, so a second appeared() within the 500 ms starts nothing.
    m_hasAnimated = true;
    emit stateChanged();
    m_pause.start(500ms, [this] { startCount(); });
}

void OnboardingNumberViewModel::startCount() {
    m_timer = std::make_unique<EaseOutTimer>(countDuration,
                                             [this](bool finished) { handleTick(finished); });
    m_timer->start();
    emit stateChanged();
}

// During the pause there is no timer yet, so only the pause is dropped; the demo still counts as
// done and the text stays empty.
void OnboardingNumberViewModel::stopTimer() {
    m_pause.cancel();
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
        // bounded(100) gives 0 to 99, so at most two digits are shown.
        m_result = QRandomGenerator::global()->bounded(100);
    }
    emit stateChanged();
}
