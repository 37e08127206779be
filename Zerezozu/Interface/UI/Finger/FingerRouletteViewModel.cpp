/*
 * Runs a finger game from the first touch to the shown winners. Touch calls update the
 * TouchManager, then updateState() derives the wanted phase from the touch count and tap mode and
 * asks transition() for it. Entering a phase starts its timer and leaving it drops that timer; the
 * timer callbacks ask for the next phase in turn. The touch count is part of every transition
 * check, so touches must be changed before a transition is requested.
 */
#include "Zerezozu/Interface/UI/Finger/FingerRouletteViewModel.h"

#include "Platform/Analytics/Analytics.h"
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Domain/Managers/GrowthManager.h"
#include "Zerezozu/Domain/Models/ToolType.h"
#include "Zerezozu/Domain/Utilities/EaseOutTimer.h"
#include "Zerezozu/Domain/Utilities/Haptic.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Domain/Utilities/SoundPlayer/SoundPlayer.h"
#include "ZerezozuCore/RepeatingTimer.h"
#include "ZerezozuCore/SecureRandom.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <string>
#include <utility>

using StateKind = FingerRouletteState::Kind;
using Platform::Haptics::ImpactFeedbackStyle;
using Platform::Haptics::NotificationFeedbackType;

FingerRouletteViewModel::FingerRouletteViewModel(QObject *parent)
    : FingerRouletteViewModel(Environment{}, parent) {}

FingerRouletteViewModel::FingerRouletteViewModel(Environment environment, QObject *parent)
    : QObject(parent)
    , m_environment(std::move(environment))
    , m_touchManager(std::make_unique<TouchManager>()) {
    // Defaults are filled in once here, so the roll can call both hooks without testing them;
    // calling an empty std::function throws.
    if (!m_environment.playSound) {
        m_environment.playSound = [](SoundType sound) { SoundPlayer::shared().play(sound); };
    }
    if (!m_environment.recordRoll) {
        m_environment.recordRoll = [] { GrowthManager::shared().recordToolUse(ToolType::finger); };
    }
    // Whoever watches the game redraws whenever the touches change.
    connect(m_touchManager.get(), &TouchManager::touchesChanged, this,
            &FingerRouletteViewModel::changed);
}

FingerRouletteViewModel::~FingerRouletteViewModel() {
    // The timers go first: none of them may call into a half-destroyed model.
    m_countdownTimer.reset();
    m_rollTimer.reset();
}

ZerezozuCore::Scheduler &FingerRouletteViewModel::scheduler() const {
    return m_environment.scheduler ? *m_environment.scheduler : ZerezozuCore::mainScheduler();
}

void FingerRouletteViewModel::setPreferenceStore(PreferenceStore *store) {
    if (m_preferenceStore == store) {
        return;
    }
    disconnect(m_preferenceConnection);
    m_preferenceStore = store;
    if (store) {
        // The connection is kept so that a replaced store can no longer overwrite the preference.
        // After a null store the last preference stays in force.
        m_preferenceConnection = connect(store, &PreferenceStore::preferenceChanged, this, [this] {
            if (m_preferenceStore) {
                setPreference(m_preferenceStore->preference());
            }
        });
        setPreference(store->preference());
    }
    emit preferenceStoreChanged();
}

void FingerRouletteViewModel::setPreference(const Preference &preference) {
    m_preference = preference;
    emit changed();
}

QString FingerRouletteViewModel::stateName() const {
    switch (m_state.kind()) {
    case StateKind::countdown:
        return QStringLiteral("countdown");
    case StateKind::idle:
        return QStringLiteral("idle");
    case StateKind::waitingForPlayers:
        return QStringLiteral("waitingForPlayers");
    case StateKind::rolling:
        return QStringLiteral("rolling");
    case StateKind::showingResults:
        return QStringLiteral("showingResults");
    }
    return {};
}

QString FingerRouletteViewModel::hintText() const {
    if (m_preference.isTapMode()) {
        //% "Tap the screen to add players, then press Start."
        return qtTrId("touch_tap_mode_tip");
    }
    //% "Everyone puts a finger on the screen and holds it there."
    return qtTrId("touch_guide_welcome");
}

bool FingerRouletteViewModel::canStartRoll() const {
    return touchCount() >= 2 && m_state.kind() != StateKind::rolling;
}

bool FingerRouletteViewModel::canPresentOptions() const {
    return m_state.kind() == StateKind::idle || m_state.kind() == StateKind::showingResults;
}

bool FingerRouletteViewModel::canEditTaps() const {
    return m_state.kind() == StateKind::waitingForPlayers ||
           m_state.kind() == StateKind::showingResults;
}

void FingerRouletteViewModel::setPresentingTooManyTouchesAlert(bool presenting) {
    // The screen controller answers changed by running its sync, which can lead back here; an
    // unchanged value ends that loop.
    if (m_isPresentingTooManyTouchesAlert == presenting) {
        return;
    }
    m_isPresentingTooManyTouchesAlert = presenting;
    emit changed();
}

void FingerRouletteViewModel::transition(const FingerRouletteState &to) {
    const FingerRouletteState from = m_state;
    // A refusal leaves both the state and its running timers untouched, so callers may ask for a
    // phase without checking first.
    if (!FingerRouletteState::canTransition(from, to, touchCount(), m_preference.isTapMode())) {
        Log::error("Invalid state transition from " + from.description() + " to " +
                   to.description() + ", touches: " + std::to_string(touchCount()));
        return;
    }
    // Exit must come before enter: when countdown follows countdown, the reverse order would
    // destroy the timer just started.
    exit(from);
    m_state = to;
    enter(to);
    emit changed();
}

void FingerRouletteViewModel::exit(const FingerRouletteState &state) {
    switch (state.kind()) {
    case StateKind::countdown:
        // Dropping the timer drops its next firing too: a tick of a countdown that has been
        // left (or restarted) never arrives.
        m_countdownTimer.reset();
        break;
    case StateKind::rolling:
        if (m_rollTimer) {
            m_rollTimer->stop();
        }
        m_rollTimer.reset();
        break;
    case StateKind::showingResults:
        m_touchManager->resetStates();
        break;
    case StateKind::idle:
    case StateKind::waitingForPlayers:
        break;
    }
}

void FingerRouletteViewModel::enter(const FingerRouletteState &state) {
    switch (state.kind()) {
    case StateKind::countdown: {
        // The value is fixed for this timer. A firing normally enters the next countdown state,
        // which builds its own timer, so each timer serves one second.
        const int secondsLeft = state.countdownValue();
        m_countdownTimer = std::make_unique<ZerezozuCore::RepeatingTimer>(scheduler());
        // The step runs straight from the firing, on the main thread, so nothing (a finger
        // that restarts the count) can come between a firing and its step.
        m_countdownTimer->start(std::chrono::seconds(1),
                                [this, secondsLeft] { handleCountdownTick(secondsLeft); });
        break;
    }
    case StateKind::waitingForPlayers:
        m_touchManager->resetStates();
        break;
    case StateKind::rolling:
        // The duration is read once, here; a preference changed during the roll affects the next
        // one.
        m_rollTimer = std::make_unique<EaseOutTimer>(
            m_preference.touchAnimationDuration(),
            [this](bool finished) { handleRollTick(finished); }, scheduler());
        m_rollTimer->start();
        break;
    case StateKind::showingResults:
        // Relies on the highlight set by the last roll tick, which is why handleRollTick() picks
        // winners before it asks for this state.
        m_touchManager->dimUnselected();
        break;
    case StateKind::idle:
        break;
    }
}

void FingerRouletteViewModel::updateState() {
    const int n = touchCount();
    // The order of the tests matters. With a limit of 5 and tap mode off, 1 finger waits, 2 to 4
    // start the countdown, and 5 roll at once; the limit has to be tested before the general case
    // of two or more. In tap mode no count starts a roll, which is left to startRoll().
    if (n == 0) {
        transition(FingerRouletteState::idle());
    } else if (m_preference.isTapMode()) {
        transition(FingerRouletteState::waitingForPlayers());
    } else if (n == playerLimit()) {
        // One more finger would make the system cancel them all: roll now.
        transition(FingerRouletteState::rolling());
    } else if (n >= 2) {
        // Asking for the full count each time means a finger added or lifted during a countdown
        // starts it over, where the table allows it.
        transition(FingerRouletteState::countdown(countdownSeconds));
    } else {
        transition(FingerRouletteState::waitingForPlayers());
    }
}

// The count arrives by value because the transition destroys the timer that called. Starting from
// 3, the firings carry 3, 2 and 1: the first two enter countdown 2 and countdown 1, and the third
// asks for the roll, three seconds after the start.
void FingerRouletteViewModel::handleCountdownTick(int secondsLeft) {
    Haptic::impact(ImpactFeedbackStyle::medium);
    if (secondsLeft - 1 > 0) {
        transition(FingerRouletteState::countdown(secondsLeft - 1));
    } else {
        // The timer repeats, so it is dropped before the request: if the table refused the roll,
        // no exit action would stop it.
        m_countdownTimer.reset();
        transition(FingerRouletteState::rolling());
    }
}

void FingerRouletteViewModel::handleRollTick(bool finished) {
    const int n = touchCount();
    // A stored count below one (the options never store one) still picks one winner.
    const int wanted = static_cast<int>(std::max<std::int64_t>(1, m_preference.touchWinners()));
    // At most n - 1 touches win, so there is at least one loser: 5 touches with 10 winners wanted
    // give 4. Each tick draws afresh, and the draw of the finishing tick is the result. With fewer
    // than two touches left the list is empty.
    m_touchManager->highlight(winnerIndices(n - 1, std::min(wanted, n - 1)));
    if (!finished) {
        Haptic::impact(ImpactFeedbackStyle::medium);
        m_environment.playSound(SoundType::pop);
        return;
    }
    Haptic::notification(NotificationFeedbackType::success);
    m_environment.playSound(SoundType::win);
    transition(FingerRouletteState::showingResults());
    m_environment.recordRoll();
}

std::vector<int> FingerRouletteViewModel::winnerIndices(int lastIndex, int count) {
    if (lastIndex < 1) {
        return {};
    }
    // Shuffling all indices and keeping the front gives distinct winners without redrawing: for
    // lastIndex 4 and count 2, the numbers 0 to 4 are shuffled and the first two stay. The clamp
    // keeps resize() from growing the list, which would append zeros and so repeat index 0.
    std::vector<int> indices(static_cast<std::size_t>(lastIndex) + 1);
    std::iota(indices.begin(), indices.end(), 0);
    ZerezozuCore::shuffle(indices);
    indices.resize(static_cast<std::size_t>(std::clamp(count, 0, lastIndex + 1)));
    return indices;
}

void FingerRouletteViewModel::touchBegan(const QString &id, QPointF position) {
    Haptic::impact(ImpactFeedbackStyle::medium);
    if (m_state.kind() == StateKind::showingResults) {
        // A new finger after a result starts a new game.
        m_touchManager->removeAll();
        transition(FingerRouletteState::idle());
    }
    m_touchManager->addTouch(id, position);
    updateState();
}

void FingerRouletteViewModel::touchMoved(const QString &id, QPointF position) {
    m_touchManager->moveTouch(id, position);
}

void FingerRouletteViewModel::touchEnded(const QString &id) {
    if (m_preference.isTapMode()) {
        // Markers in tap mode outlive their fingers; they go through removeLastTap(), reset() or
        // the first touch after a result.
        return;
    }
    m_touchManager->removeTouches(id);
    updateState();
}

void FingerRouletteViewModel::handleTouchesCancelled() {
    if (m_preference.isTapMode() || Platform::PlatformInfo::isAtLeast(26)) {
        return;
    }
    setPresentingTooManyTouchesAlert(true);
    Log::info("Too many touches");
    // Clears any markers still held, so that idle is requested with a count of zero.
    m_touchManager->removeAll();
    transition(FingerRouletteState::idle());
}

void FingerRouletteViewModel::startRoll() {
    // Also turns away a second press during a roll, which would otherwise ask to enter rolling
    // again.
    if (!canStartRoll()) {
        return;
    }
    Platform::Analytics::logEvent("touch_roll");
    transition(FingerRouletteState::rolling());
    Log::info("roll");
}

void FingerRouletteViewModel::removeLastTap() {
    if (!m_preference.isTapMode()) {
        return;
    }
    m_touchManager->removeLastTouch();
    // Removing the last marker asks for idle; with some left, waitingForPlayers is asked for, even
    // from shown results.
    updateState();
}

void FingerRouletteViewModel::reset() {
    m_touchManager->removeAll();
    transition(FingerRouletteState::idle());
}
