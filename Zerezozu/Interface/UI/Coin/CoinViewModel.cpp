#include "Zerezozu/Interface/UI/Coin/CoinViewModel.h"

#include "Platform/Analytics/Analytics.h"
#include "Platform/Haptics/HapticFeedback.h"
#include "Zerezozu/Domain/Managers/GrowthManager.h"
#include "Zerezozu/Domain/Managers/ResultHistoryWriter.h"
#include "Zerezozu/Domain/Managers/StorageManager.h"
#include "Zerezozu/Domain/Models/Preference.h"
#include "Zerezozu/Domain/Models/ToolType.h"
#include "Zerezozu/Domain/Utilities/Haptic.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Domain/Utilities/SoundPlayer/SoundPlayer.h"
#include "ZerezozuCore/SecureRandom.h"

#include <utility>

namespace {

// A uniform 0 (heads) or 1 (tails).
int drawSide() {
    return static_cast<int>(ZerezozuCore::randomBelow(2));
}

} // namespace

CoinViewModel::CoinViewModel(QObject *parent)
    : CoinViewModel(nullptr, {}, parent) {}

CoinViewModel::CoinViewModel(PreferenceStore *preferenceStore, Environment environment,
                             QObject *parent)
    : QObject(parent)
    , m_environment(std::move(environment))
    , m_storedHeadCount(headCountKey, 0,
                        m_environment.userDefaults.value_or(Platform::UserDefaults::standard()))
    , m_storedTailCount(tailCountKey, 0,
                        m_environment.userDefaults.value_or(Platform::UserDefaults::standard())) {
    if (!m_environment.playSound) {
        m_environment.playSound = [](SoundType sound) { SoundPlayer::shared().play(sound); };
    }
    if (!m_environment.recordUse) {
        m_environment.recordUse = [] { GrowthManager::shared().recordToolUse(ToolType::coin); };
    }
    m_headCount = m_storedHeadCount.get();
    m_tailCount = m_storedTailCount.get();
    setPreferenceStore(preferenceStore);
}

CoinViewModel::~CoinViewModel() = default;

ZerezozuCore::Scheduler &CoinViewModel::scheduler() const {
    return m_environment.scheduler ? *m_environment.scheduler : ZerezozuCore::mainScheduler();
}

void CoinViewModel::setPreferenceStore(PreferenceStore *store) {
    if (m_preferenceStore == store) {
        return;
    }
    disconnect(m_preferenceConnection);
    m_preferenceStore = store;
    if (store) {
        m_preferenceConnection = connect(store, &PreferenceStore::preferenceChanged, this,
                                         &CoinViewModel::followPreference);
    }
    followPreference();
    emit preferenceStoreChanged();
}

void CoinViewModel::followPreference() {
    if (!m_preferenceStore) {
        return;
    }
    m_coinType = m_preferenceStore->preference().coinType();
    emit coinTypeChanged();
}

void CoinViewModel::flip() {
    if (m_isAnimating) {
        return;
    }
    Log::info("flip");
    m_environment.playSound(SoundType::ring);
    int result = drawSide();
    if (result == m_lastResult) {
        ++m_repeatResultCount;
        if (m_repeatResultCount >= 4) {
            // The draw that would make a fifth equal result in a row is made once more.
            m_repeatResultCount = 0;
            result = drawSide();
        }
    } else {
        m_repeatResultCount = 0;
    }
    m_lastResult = result;
    Platform::Analytics::logEvent("coin_flip", {{"result", result}});
    m_isAnimating = true;
    emit isAnimatingChanged();
    m_targetFlipSide = result == 0 ? CoinSide::heads : CoinSide::tails;
    emit targetFlipSideChanged();
}

void CoinViewModel::flipHaptics() {
    Haptic::impact(Platform::Haptics::ImpactFeedbackStyle::medium);
    scheduler().schedule(successHapticDelay, [] { notifySuccessHaptic(); });
}

void CoinViewModel::notifySuccessHaptic() {
    Haptic::notification(Platform::Haptics::NotificationFeedbackType::success);
}

void CoinViewModel::flipDidEnd() {
    // A landing without a running flip (a replaced animation, a stray report) counts nothing.
    if (!m_isAnimating) {
        return;
    }
    record(m_lastResult);
    m_environment.recordUse();
    m_isAnimating = false;
    emit isAnimatingChanged();
    m_targetFlipSide.reset();
    emit targetFlipSideChanged();
}

void CoinViewModel::resetCounters() {
    m_headCount = 0;
    m_tailCount = 0;
    m_storedHeadCount.set(0);
    m_storedTailCount.set(0);
    emit countsChanged();
}

void CoinViewModel::record(int side) {
    if (side != 0) {
        ++m_tailCount;
        m_storedTailCount.set(m_tailCount);
    } else {
        ++m_headCount;
        m_storedHeadCount.set(m_headCount);
    }
    emit countsChanged();
    StorageManager &storage =
        m_environment.storage ? *m_environment.storage : StorageManager::shared();
    QPointer<PreferenceStore> preferenceStore = m_preferenceStore;
    ResultHistoryWriter::saveCoinHistory(
        [preferenceStore] {
            return preferenceStore ? preferenceStore->preference().coinType() : CoinType::panda;
        },
        side != 0 ? CoinSide::tails : CoinSide::heads, storage, scheduler());
}

QString CoinViewModel::qmlCoinType() const {
    return QString::fromUtf8(rawValue(m_coinType));
}

QString CoinViewModel::qmlTargetFlipSide() const {
    return m_targetFlipSide ? QString::fromUtf8(rawValue(*m_targetFlipSide)) : QString();
}
