#pragma once

#include "Zerezozu/Domain/Managers/TouchManager.h"
#include "Zerezozu/Domain/Models/FingerRouletteState.h"
#include "Zerezozu/Domain/Models/Preference.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Domain/Utilities/SoundPlayer/SoundType.h"
#include "ZerezozuCore/Scheduler.h"

#include <QMetaObject>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <vector>

class EaseOutTimer;
namespace ZerezozuCore {
class RepeatingTimer;
}

// The finger roulette's game: the live touches (a TouchManager), the game's phase as a state
// machine with a transition table, the countdown, the roll and the winners, and the feedback
// at the end. The screen feeds it the fingers of its touch surface and draws what it holds.
// Every timer runs on the scheduler it is given, so a test drives a game in virtual time.
// Main thread only.
class FingerRouletteViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PreferenceStore *preferenceStore READ preferenceStore WRITE setPreferenceStore NOTIFY
                   preferenceStoreChanged)
    Q_PROPERTY(TouchManager *touchManager READ touchManager CONSTANT)
    // The state's case name: "countdown", "idle", "waitingForPlayers", "rolling" or
    // "showingResults"; with the seconds a countdown has left in `countdownValue`.
    Q_PROPERTY(QString stateName READ stateName NOTIFY changed)
    Q_PROPERTY(int countdownValue READ countdownValue NOTIFY changed)
    Q_PROPERTY(QString hintText READ hintText NOTIFY changed)
    Q_PROPERTY(bool isTapMode READ isTapMode NOTIFY changed)
    Q_PROPERTY(bool canStartRoll READ canStartRoll NOTIFY changed)
    // The options can be opened between games only: idle, or with the results shown.
    Q_PROPERTY(bool canPresentOptions READ canPresentOptions NOTIFY changed)
    // Delete and reset of tap mode: while waiting for players or with the results shown.
    Q_PROPERTY(bool canEditTaps READ canEditTaps NOTIFY changed)
    Q_PROPERTY(bool isPresentingTooManyTouchesAlert READ isPresentingTooManyTouchesAlert WRITE
                   setPresentingTooManyTouchesAlert NOTIFY changed)
    Q_PROPERTY(int playerLimit READ playerLimit CONSTANT)

public:
    struct Environment {
        // Where the countdown and the roll run; none: the main scheduler. Outlives the model.
        ZerezozuCore::Scheduler *scheduler = nullptr;
        // Plays a sound effect; none: the app's gated sound player.
        std::function<void(SoundType)> playSound{};
        // The usage counter and the review prompt after a roll; none: the growth manager's
        // bookkeeping for the finger roulette.
        std::function<void()> recordRoll{};
    };

    static constexpr int countdownSeconds = 3;

    explicit FingerRouletteViewModel(QObject *parent = nullptr);
    explicit FingerRouletteViewModel(Environment environment, QObject *parent = nullptr);
    ~FingerRouletteViewModel() override;

    PreferenceStore *preferenceStore() const { return m_preferenceStore; }
    // Follows the store's published preference, the current one first.
    void setPreferenceStore(PreferenceStore *store);
    const Preference &preference() const { return m_preference; }
    void setPreference(const Preference &preference);

    TouchManager *touchManager() const { return m_touchManager.get(); }
    const FingerRouletteState &state() const { return m_state; }
    QString stateName() const;
    int countdownValue() const { return m_state.countdownValue(); }
    QString hintText() const;
    bool isTapMode() const { return m_preference.isTapMode(); }
    // At least two touches, and not rolling.
    bool canStartRoll() const;
    bool canPresentOptions() const;
    bool canEditTaps() const;
    bool isPresentingTooManyTouchesAlert() const { return m_isPresentingTooManyTouchesAlert; }
    void setPresentingTooManyTouchesAlert(bool presenting);
    static int playerLimit() { return fingerRoulettePlayerLimit(); }

    // The only way the state changes: refused (and logged) when the table says no; otherwise
    // the old state's exit action, the new state, its entry action. A state entered again is
    // left and entered in full, so its timers start over.
    void transition(const FingerRouletteState &to);
    // Moves to the state the current touches call for.
    void updateState();

    // A new finger (or tap) went down at `position`.
    Q_INVOKABLE void touchBegan(const QString &id, QPointF position);
    Q_INVOKABLE void touchMoved(const QString &id, QPointF position);
    // A finger lifted or was cancelled; in tap mode its marker stays.
    Q_INVOKABLE void touchEnded(const QString &id);
    // The system took every touch away: more fingers than the device follows.
    Q_INVOKABLE void handleTouchesCancelled();
    Q_INVOKABLE void startRoll();
    // Tap mode: the newest marker goes.
    Q_INVOKABLE void removeLastTap();
    Q_INVOKABLE void reset();

    void handleCountdownTick(int secondsLeft);
    void handleRollTick(bool finished);

    // `count` distinct indices of 0…lastIndex in random order; none below two touches.
    static std::vector<int> winnerIndices(int lastIndex, int count);

signals:
    void preferenceStoreChanged();
    // The state, the touches or the preference changed.
    void changed();

private:
    ZerezozuCore::Scheduler &scheduler() const;
    int touchCount() const { return m_touchManager->count(); }
    void exit(const FingerRouletteState &state);
    void enter(const FingerRouletteState &state);

    Environment m_environment;
    QPointer<PreferenceStore> m_preferenceStore;
    QMetaObject::Connection m_preferenceConnection;
    Preference m_preference;
    std::unique_ptr<TouchManager> m_touchManager;
    FingerRouletteState m_state = FingerRouletteState::idle();
    bool m_isPresentingTooManyTouchesAlert = false;
    std::unique_ptr<EaseOutTimer> m_rollTimer;
    std::unique_ptr<ZerezozuCore::RepeatingTimer> m_countdownTimer;
};
