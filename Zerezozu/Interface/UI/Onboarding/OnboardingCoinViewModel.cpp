/*
 * Picks a random side for the demo coin and holds it in m_targetFlipSide as a request until the
 * coin has landed. The base class calls begin() and then play(), which shares flipToRandomSide()
 * with later flips; flipDidEnd() clears the request.
 */
#include "Zerezozu/Interface/UI/Onboarding/OnboardingCoinViewModel.h"

#include "Platform/Haptics/HapticFeedback.h"
#include "Zerezozu/Domain/Utilities/Haptic.h"
#include "Zerezozu/Interface/UI/Coin/CoinViewModel.h"
#include "ZerezozuCore/Scheduler.h"
#include "ZerezozuCore/SecureRandom.h"

#include <chrono>

using namespace std::chrono_literals;

OnboardingCoinViewModel::OnboardingCoinViewModel(QObject *parent)
    : OnboardingDemo(parent) {}

OnboardingCoinViewModel::~OnboardingCoinViewModel() = default;

void OnboardingCoinViewModel::begin() {
    m_showDelay.start(250ms, [this] {
        m_showCoin = true;
        emit stateChanged();
    });
}

void OnboardingCoinViewModel::play() {
    // A page change during the pauses runs the remaining steps back to back.
    m_showDelay.cancel();
    // Needs no signal of its own: flipToRandomSide() always ends with stateChanged().
    m_showCoin = true;
    flipToRandomSide();
}

void OnboardingCoinViewModel::flipToRandomSide() {
    if (m_targetFlipSide) {
        // Cleared first, so that the same side again is a new flip too.
        m_targetFlipSide.reset();
        emit stateChanged();
    }
    m_targetFlipSide = ZerezozuCore::randomBelow(2) == 0 ? CoinSide::heads : CoinSide::tails;
    emit stateChanged();
}

void OnboardingCoinViewModel::flipHaptics() {
    Haptic::impact(Platform::Haptics::ImpactFeedbackStyle::medium);
    // The callback captures nothing, so it can still run after this object is gone.
    ZerezozuCore::mainScheduler().schedule(CoinViewModel::successHapticDelay,
                                           [] { CoinViewModel::notifySuccessHaptic(); });
}

void OnboardingCoinViewModel::flipDidEnd() {
    // A landing with no request pending changes nothing and emits nothing.
    if (!m_targetFlipSide) {
        return;
    }
    m_targetFlipSide.reset();
    emit stateChanged();
}

QString OnboardingCoinViewModel::qmlTargetFlipSide() const {
    return m_targetFlipSide ? QString::fromUtf8(rawValue(*m_targetFlipSide)) : QString();
}
