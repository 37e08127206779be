#pragma once

#include <string>

// The phases of one finger roulette game. A countdown carries the seconds it has left.
class FingerRouletteState {
public:
    enum class Kind {
        countdown,         // enough fingers are down; the roll starts when the count runs out
        idle,              // no touches; the screen shows its hint
        waitingForPlayers, // one finger (or any number of markers in tap mode)
        rolling,           // the roll runs
        showingResults,    // winners highlighted, the others dimmed
    };

    static FingerRouletteState countdown(int secondsLeft) { return {Kind::countdown, secondsLeft}; }
    static FingerRouletteState idle() { return {Kind::idle, 0}; }
    static FingerRouletteState waitingForPlayers() { return {Kind::waitingForPlayers, 0}; }
    static FingerRouletteState rolling() { return {Kind::rolling, 0}; }
    static FingerRouletteState showingResults() { return {Kind::showingResults, 0}; }

    Kind kind() const { return m_kind; }
    // The seconds left of a countdown; 0 for the other states.
    int countdownValue() const { return m_countdownValue; }

    // The case name, a countdown with its value: "idle", "countdown(3)".
    std::string description() const;

    // The transition table: whether a game in `from` may move to `to` with `touchCount`
    // touches held, in tap mode or not.
    static bool canTransition(const FingerRouletteState &from, const FingerRouletteState &to,
                              int touchCount, bool isTapMode);

    friend bool operator==(const FingerRouletteState &, const FingerRouletteState &) = default;

private:
    FingerRouletteState(Kind kind, int countdownValue)
        : m_kind(kind)
        , m_countdownValue(countdownValue) {}

    Kind m_kind;
    int m_countdownValue;
};

// How many fingers the device follows at once, the roulette's player limit: 5 on a phone, 11
// on any other device. One more finger makes the system cancel them all.
int fingerRoulettePlayerLimit();
