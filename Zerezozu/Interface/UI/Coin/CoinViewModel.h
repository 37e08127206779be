#pragma once

#include "Zerezozu/Domain/Extensions/UserDefaults+Utils.h"
#include "Zerezozu/Domain/Models/CoinSide.h"
#include "Zerezozu/Domain/Models/CoinType.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Domain/Utilities/SoundPlayer/SoundType.h"
#include "Zerezozu/Interface/UI/Number/ToolEnvironment.h"
#include "ZerezozuCore/Scheduler.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class StorageManager;

// The state of the coin tool: the head and tail counters kept in the standard defaults
// ("com.larkfen.zerezozu.headcount" / ".tailcount"), the design on show (the preference's), and
// one flip at a time. A flip draws a side from the core's random source under the anti-streak
// rule (the draw that would give a fifth equal result in a row is made once more) and hands it
// to the coin as the side to land on; the coin's report of the landing counts the side, writes
// the history record and does the usage bookkeeping. A landing reported while no flip runs
// counts nothing, so a flip counts exactly once.
//
// One per presentation of the coin screen, made with the app's preference store; the streak
// lives in memory only. Main thread only.
class CoinViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PreferenceStore *preferenceStore READ preferenceStore WRITE setPreferenceStore NOTIFY
                   preferenceStoreChanged)
    Q_PROPERTY(int headCount READ headCount NOTIFY countsChanged)
    Q_PROPERTY(int tailCount READ tailCount NOTIFY countsChanged)
    Q_PROPERTY(bool isAnimating READ isAnimating NOTIFY isAnimatingChanged)
    Q_PROPERTY(QString coinType READ qmlCoinType NOTIFY coinTypeChanged)
    // "heads", "tails" or "" (none).
    Q_PROPERTY(QString targetFlipSide READ qmlTargetFlipSide NOTIFY targetFlipSideChanged)

public:
    static constexpr const char *headCountKey = "com.larkfen.zerezozu.headcount";
    static constexpr const char *tailCountKey = "com.larkfen.zerezozu.tailcount";
    static constexpr std::chrono::milliseconds successHapticDelay{1000};

    using Environment = ToolEnvironment;

    explicit CoinViewModel(QObject *parent = nullptr);
    CoinViewModel(PreferenceStore *preferenceStore, Environment environment,
                  QObject *parent = nullptr);
    ~CoinViewModel() override;

    PreferenceStore *preferenceStore() const { return m_preferenceStore; }
    void setPreferenceStore(PreferenceStore *store);

    int headCount() const { return m_headCount; }
    int tailCount() const { return m_tailCount; }
    bool isAnimating() const { return m_isAnimating; }
    CoinType coinType() const { return m_coinType; }
    std::optional<CoinSide> targetFlipSide() const { return m_targetFlipSide; }
    int lastResult() const { return m_lastResult; }
    int repeatResultCount() const { return m_repeatResultCount; }

    // Starts a flip; ignored while one runs.
    Q_INVOKABLE void flip();
    // The coin's animation started: a medium impact now, the success haptic a second later.
    Q_INVOKABLE void flipHaptics();
    // One success haptic (gated by the haptics switch when it plays).
    Q_INVOKABLE static void notifySuccessHaptic();
    // The coin landed: counts the flip's side once, then back to idle. Without a running flip
    // nothing happens.
    Q_INVOKABLE void flipDidEnd();
    // Both counters to 0, shown and stored; a running flip still counts when it lands.
    Q_INVOKABLE void resetCounters();
    // Counts one result (0 heads, anything else tails) and writes its history record.
    void record(int side);

signals:
    void preferenceStoreChanged();
    void countsChanged();
    void isAnimatingChanged();
    void coinTypeChanged();
    void targetFlipSideChanged();

private:
    void followPreference();
    ZerezozuCore::Scheduler &scheduler() const;
    QString qmlCoinType() const;
    QString qmlTargetFlipSide() const;

    Environment m_environment;
    QPointer<PreferenceStore> m_preferenceStore;
    QMetaObject::Connection m_preferenceConnection;
    int m_headCount = 0;
    int m_tailCount = 0;
    bool m_isAnimating = false;
    CoinType m_coinType = CoinType::panda;
    std::optional<CoinSide> m_targetFlipSide;
    int m_repeatResultCount = 0;
    int m_lastResult = -1;
    Storage<int> m_storedHeadCount;
    Storage<int> m_storedTailCount;
};
