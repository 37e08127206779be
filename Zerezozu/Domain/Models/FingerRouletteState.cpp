/*
 * Names the phases of a finger roulette game, decides which phase may follow which, and gives the
 * player limit for the device. The transition check is a pure function: it changes no state, and
 * the caller supplies the touch count and mode.
 */
#include "Zerezozu/Domain/Models/FingerRouletteState.h"

#include "Platform/PlatformInfo/PlatformInfo.h"

std::string FingerRouletteState::description() const {
    switch (m_kind) {
    case Kind::countdown:
        return "countdown(" + std::to_string(m_countdownValue) + ")";
    case Kind::idle:
        return "idle";
    case Kind::waitingForPlayers:
        return "waitingForPlayers";
    case Kind::rolling:
        return "rolling";
    case Kind::showingResults:
        return "showingResults";
    }
    return {};
}

// The outer switch picks the present phase, the inner one the next. Countdown values are not
// compared, so countdown(3) to countdown(2) passes as countdown to countdown.
bool FingerRouletteState::canTransition(const FingerRouletteState &from,
                                        const FingerRouletteState &to, int touchCount,
                                        bool isTapMode) {
    const int n = touchCount;
    switch (from.m_kind) {
    case Kind::idle:
        switch (to.m_kind) {
        case Kind::idle:
            return true;
        case Kind::waitingForPlayers:
            return n >= 1;
        default:
            return false;
        }
    case Kind::waitingForPlayers:
        switch (to.m_kind) {
        case Kind::idle:
            return n == 0;
        case Kind::waitingForPlayers:
            return true;
        case Kind::countdown:
            // Two touches lead to a countdown in held-finger mode but straight to rolling in tap
            // mode.
            return n >= 2 && !isTapMode;
        case Kind::rolling:
            return n >= 2 && isTapMode;
        case Kind::showingResults:
            return false;
        }
        return false;
    case Kind::countdown:
        switch (to.m_kind) {
        case Kind::idle:
            return n == 0;
        case Kind::showingResults:
            return false;
        default:
            // Waiting, another countdown value or rolling, whatever the touch count.
            return true;
        }
    case Kind::rolling:
        switch (to.m_kind) {
        case Kind::idle:
            return n == 0;
        case Kind::waitingForPlayers:
            return n >= 1;
        case Kind::countdown:
            return false;
        default:
            // Staying in the roll or showing its results needs no touches.
            return true;
        }
    case Kind::showingResults:
        switch (to.m_kind) {
        case Kind::waitingForPlayers:
            return n >= 1;
        case Kind::countdown:
            return false;
        default:
            // Idle, a new roll or the same results, even with touches still held.
            return true;
        }
    }
    return false;
}

int fingerRoulettePlayerLimit() {
    return Platform::PlatformInfo::deviceIdiom() == Platform::DeviceIdiom::phone ? 5 : 11;
}
