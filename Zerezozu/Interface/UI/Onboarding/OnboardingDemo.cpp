/*
 * Runs a demo once: setActive() and appeared() both lead to run(), where m_hasAnimated lets only
 * the first active call through.
 */
#include "Zerezozu/Interface/UI/Onboarding/OnboardingDemo.h"

#include <chrono>

using namespace std::chrono_literals;

OnboardingDemo::OnboardingDemo(QObject *parent)
    : QObject(parent) {}

void OnboardingDemo::setActive(bool active) {
    if (active == m_isActive) {
        return;
    }
    m_isActive = active;
    emit isActiveChanged();
    if (m_pause.isPending()) {
        m_pause.cancel();
        // Played here because run() below returns early once m_hasAnimated is set.
        play();
    }
    run();
}

void OnboardingDemo::appeared() {
    run();
}

void OnboardingDemo::run() {
    if (!m_isActive || m_hasAnimated) {
        return;
    }
    m_hasAnimated = true;
    begin();
    emit stateChanged();
    m_pause.start(500ms, [this] { play(); });
}
