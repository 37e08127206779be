#include "Zerezozu/Interface/UI/ZerezozuWheel/ZerezozuWheelViewModel.h"

#include "Platform/Analytics/Analytics.h"
#include "Platform/Haptics/HapticFeedback.h"
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Platform/Speech/SpeechSynthesizer.h"
#include "Platform/Speech/SpeechUtterance.h"
#include "Zerezozu/Domain/Extensions/Zerezozu+Utils.h"
#include "Zerezozu/Domain/Managers/GrowthManager.h"
#include "Zerezozu/Domain/Managers/StorageManager.h"
#include "Zerezozu/Domain/Models/Preference.h"
#include "Zerezozu/Domain/Models/ToolType.h"
#include "Zerezozu/Domain/Models/WheelHistory.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreAction.h"
#include "Zerezozu/Domain/Utilities/Haptic.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Domain/Utilities/SoundPlayer/SoundPlayer.h"
#include "ZerezozuCore/Date.h"
#include "ZerezozuCore/SecureRandom.h"
#include "ZerezozuCore/Uuid.h"

#include <algorithm>
#include <exception>
#include <numbers>
#include <sstream>
#include <utility>

using Platform::Speech::SpeechSynthesizer;
using ZerezozuCore::Option;
using ZerezozuCore::WheelSettings;
using ZerezozuCore::Zerezozu;

namespace {

WheelSettings provisionalSettings() {
    return WheelSettings(WheelSettings::defaultAllowRepeats, WheelSettings::defaultHideWeights,
                         WheelSettings::defaultDuplicateItems, WheelSettings::defaultSpinDuration,
                         WheelSettings::defaultSpeakResult,
                         WheelSettings::defaultResetWheelRequiresConfirmation, std::nullopt);
}

// A synthesiser that outlives its last owner while it still speaks, so that closing the screen
// does not cut a result short.
std::shared_ptr<SpeechSynthesizer> makeSynthesizer() {
    return std::shared_ptr<SpeechSynthesizer>(new SpeechSynthesizer(), [](SpeechSynthesizer *s) {
        if (!s->isSpeaking()) {
            delete s;
            return;
        }
        QObject::connect(s, &SpeechSynthesizer::speakingChanged, s, [s] {
            if (!s->isSpeaking()) {
                s->deleteLater();
            }
        });
    });
}

const char *text(bool value) {
    return value ? "true" : "false";
}

} // namespace

ZerezozuWheelViewModel::ZerezozuWheelViewModel(QObject *parent)
    : ZerezozuWheelViewModel(nullptr, nullptr, Environment{}, parent) {}

ZerezozuWheelViewModel::ZerezozuWheelViewModel(ZerezozuStore *zerezozuStore,
                                               PreferenceStore *preferenceStore, QObject *parent)
    : ZerezozuWheelViewModel(zerezozuStore, preferenceStore, Environment{}, parent) {}

ZerezozuWheelViewModel::ZerezozuWheelViewModel(ZerezozuStore *zerezozuStore,
                                               PreferenceStore *preferenceStore,
                                               Environment environment, QObject *parent)
    : QObject(parent)
    , m_environment(std::move(environment))
    , m_zerezozuStore(zerezozuStore)
    , m_preferenceStore(preferenceStore)
    , m_zerezozu(makeDefaultZerezozu())
    , m_settings(provisionalSettings())
    , m_synthesizer(makeSynthesizer())
    , m_throttler(std::make_unique<ZerezozuCore::Throttler>(
          std::chrono::duration<double>(tickInterval), scheduler())) {
    if (!m_environment.playSound) {
        m_environment.playSound = [](SoundType sound) { SoundPlayer::shared().play(sound); };
    }
    // The wheel's look follows every preference (its theme and palette are none of the spin
    // settings), its content the decision and the result.
    connect(this, &ZerezozuWheelViewModel::zerezozuChanged, this,
            &ZerezozuWheelViewModel::surfaceChanged);
    connect(this, &ZerezozuWheelViewModel::resultChanged, this,
            &ZerezozuWheelViewModel::surfaceChanged);
    if (!m_environment.recordWheelUse) {
        m_environment.recordWheelUse = [] {
            GrowthManager::shared().recordToolUse(ToolType::wheel);
        };
    }
    bindIfReady();
}

ZerezozuWheelViewModel::~ZerezozuWheelViewModel() = default;

const Zerezozu &ZerezozuWheelViewModel::placeholderZerezozu() {
    static const Zerezozu placeholder = makeDefaultZerezozu();
    return placeholder;
}

ZerezozuCore::Scheduler &ZerezozuWheelViewModel::scheduler() const {
    return m_environment.scheduler ? *m_environment.scheduler : ZerezozuCore::mainScheduler();
}

void ZerezozuWheelViewModel::setZerezozuStore(ZerezozuStore *store) {
    if (m_zerezozuStore == store || m_bound) {
        return;
    }
    m_zerezozuStore = store;
    emit storesChanged();
    bindIfReady();
}

void ZerezozuWheelViewModel::setPreferenceStore(PreferenceStore *store) {
    if (m_preferenceStore == store || m_bound) {
        return;
    }
    m_preferenceStore = store;
    emit storesChanged();
    bindIfReady();
}

void ZerezozuWheelViewModel::componentComplete() {
    m_componentComplete = true;
    bindIfReady();
}

void ZerezozuWheelViewModel::bindIfReady() {
    if (m_bound || !m_componentComplete || !m_zerezozuStore || !m_preferenceStore) {
        return;
    }
    m_bound = true;
    m_observation = std::make_unique<QObject>();
    // Both observations hand over their current value at once; each delivery pairs the latest
    // of both, and the first pair arrives here.
    const auto deliverLatest = [this] {
        // The stores outlive the observation that calls this, but each is read once.
        const ZerezozuStore *store = m_zerezozuStore.data();
        const PreferenceStore *preferences = m_preferenceStore.data();
        if (store == nullptr || preferences == nullptr) {
            return;
        }
        const std::optional<Zerezozu> key = store->userData().keyZerezozu();
        deliver(key ? *key : placeholderZerezozu(), preferences->preference().wheelSettings());
    };
    m_zerezozuStore->observeUserData(
        m_observation.get(), [deliverLatest](const ZerezozuCore::UserData &) { deliverLatest(); });
    m_preferenceStore->observePreference(m_observation.get(),
                                         [this, deliverLatest](const Preference &) {
                                             deliverLatest();
                                             emit surfaceChanged();
                                         });
}

void ZerezozuWheelViewModel::deliver(const Zerezozu &zerezozu, const WheelSettings &settings) {
    // Another decision changing, or a preference that is no wheel setting, reaches no further.
    if (m_lastZerezozu && m_lastSettings && *m_lastZerezozu == zerezozu &&
        *m_lastSettings == settings) {
        return;
    }
    m_lastZerezozu = zerezozu;
    m_lastSettings = settings;
    update(zerezozu, settings);
}

void ZerezozuWheelViewModel::update(const Zerezozu &zerezozu, const WheelSettings &settings) {
    if (zerezozu.id() != m_zerezozu.id()) {
        renewResetTrigger();
        setResult(std::nullopt);
    }
    m_zerezozu = zerezozu;
    m_settings = settings.effective(zerezozu);
    emit zerezozuChanged();
}

void ZerezozuWheelViewModel::handleSpin() {
    setSpinning(true);
    Platform::Analytics::logEvent("wheel_spin", {{"allow_repeats", m_settings.allowRepeats()}});
}

void ZerezozuWheelViewModel::handleResultChange(const std::optional<Option> &option) {
    setResult(option);
    m_throttler->perform([playSound = m_environment.playSound] {
        Haptic::selection();
        playSound(SoundType::tick);
    });
}

void ZerezozuWheelViewModel::handleSpinEnd(const std::optional<Option> &option, double rotation) {
    std::ostringstream degrees;
    degrees << rotation * 180.0 / std::numbers::pi;
    Log::info("Spin end at rotation: " + degrees.str() + "°");
    setSpinning(false);
    if (!option) {
        return;
    }
    Haptic::notification(Platform::Haptics::NotificationFeedbackType::success);
    m_environment.playSound(SoundType::win);
    if (m_settings.speakResult()) {
        speak(QString::fromStdString(option->name()));
    }
    if (!m_settings.allowRepeats()) {
        disableOption(option->id());
    }
    saveHistory(option->name());
    if (m_zerezozuStore) {
        try {
            m_zerezozuStore->dispatch(
                ZerezozuStoreAction::markZerezozuUsed(m_zerezozu.id(), ZerezozuCore::Date::now()));
        } catch (const std::exception &) {
            // The reducer failing leaves the data as it was; the spin still counts.
        }
        if (m_zerezozuStore->userData().keyZerezozu()) {
            m_environment.recordWheelUse();
        }
    }
}

void ZerezozuWheelViewModel::speak(const QString &text) {
    Log::info("Speaking result");
    const Platform::Speech::SpeechUtterance utterance{text, speechRate};
    scheduler().schedule(
        speechDelay, [synthesizer = m_synthesizer, utterance] { synthesizer->speak(utterance); });
}

void ZerezozuWheelViewModel::saveHistory(const std::string &result) {
    Log::info("Saving history");
    if (!Platform::PlatformInfo::isAtLeast(17)) {
        return;
    }
    WheelHistory record({.zerezozuID = m_zerezozu.id(),
                         .result = result,
                         .zerezozuName = m_zerezozu.name(),
                         .icon = m_zerezozu.icon()});
    StorageManager *storage =
        m_environment.storage ? m_environment.storage : &StorageManager::shared();
    scheduler().schedule(std::chrono::nanoseconds::zero(), [storage, record = std::move(record)] {
        try {
            storage->insertAndSave(record);
        } catch (const std::exception &error) {
            Log::error("Failed to save spin history", &error);
        }
    });
}

void ZerezozuWheelViewModel::handleSliceTap(const Option &option) {
    Log::info("Tapping option: " + option.description());
    Haptic::selection();
    toggleOption(option.id());
}

void ZerezozuWheelViewModel::toggleOption(const std::string &id) {
    changeOption(id, [](bool enabled) { return !enabled; });
}

void ZerezozuWheelViewModel::disableOption(const std::string &id) {
    changeOption(id, [](bool) { return false; });
}

void ZerezozuWheelViewModel::changeOption(const std::string &id,
                                          const std::function<bool(bool)> &enabled) {
    Log::info("Updating option: " + id);
    Zerezozu changed = m_zerezozu;
    std::vector<Option> options = changed.options();
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&id](const Option &option) { return option.id() == id; });
    if (found == options.end()) {
        return;
    }
    found->setEnabled(enabled(found->enabled()));
    changed.setOptions(std::move(options));
    update(changed, preferenceSettings());
    if (m_zerezozuStore) {
        m_zerezozuStore->save(changed, false);
    }
}

void ZerezozuWheelViewModel::handleNoEnabledItems() {
    Log::info("No enabled options, reset wheel");
    resetWheel();
    Haptic::notification(Platform::Haptics::NotificationFeedbackType::warning);
}

void ZerezozuWheelViewModel::resetWheel() {
    Log::info("Resetting wheel");
    resetWheel(true, false);
}

void ZerezozuWheelViewModel::shuffleWheel() {
    Log::info("Shuffling wheel");
    resetWheel(false, true);
}

void ZerezozuWheelViewModel::resetWheel(bool enableAll, bool shuffle) {
    Log::info(std::string("Reset wheel: enabled all options: ") + text(enableAll) +
              ", shuffle options: " + text(shuffle));
    Zerezozu changed = m_zerezozu;
    std::vector<Option> options = changed.options();
    if (enableAll) {
        for (Option &option : options) {
            option.setEnabled(true);
        }
    }
    if (shuffle) {
        // The order is drawn over positions: shuffling the options in place would swap an
        // option with itself, which moves its text out and back into the same object.
        std::vector<std::size_t> order(options.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        ZerezozuCore::shuffle(order);
        std::vector<Option> shuffled;
        shuffled.reserve(options.size());
        for (const std::size_t index : order) {
            shuffled.push_back(options[index]);
        }
        options = std::move(shuffled);
    }
    changed.setOptions(std::move(options));
    if (enableAll || shuffle) {
        m_zerezozu = changed;
        emit zerezozuChanged();
        // Saved at once rather than through the tick's throttle: that keeps only its latest
        // closure, so a tick (or the screen closing) within the interval would lose the change.
        if (m_zerezozuStore) {
            m_zerezozuStore->save(changed, false);
        }
    }
    renewResetTrigger();
    setResult(std::nullopt);
    setSpinning(false);
}

ZerezozuWheelSurface ZerezozuWheelViewModel::surface() const {
    const PreferenceStore *store = m_preferenceStore.data();
    return ZerezozuWheelSurface::zerezozu(m_zerezozu, m_result,
                                          store != nullptr ? store->preference() : Preference());
}

bool ZerezozuWheelViewModel::resetRequiresConfirmation() const {
    return preferenceSettings().resetWheelRequiresConfirmation();
}

WheelSettings ZerezozuWheelViewModel::preferenceSettings() const {
    return m_preferenceStore ? m_preferenceStore->preference().wheelSettings()
                             : Preference().wheelSettings();
}

void ZerezozuWheelViewModel::setResult(std::optional<Option> result) {
    m_result = std::move(result);
    emit resultChanged();
}

void ZerezozuWheelViewModel::setSpinning(bool spinning) {
    if (m_isSpinning == spinning) {
        return;
    }
    m_isSpinning = spinning;
    emit isSpinningChanged();
}

void ZerezozuWheelViewModel::renewResetTrigger() {
    m_resetTrigger = ZerezozuCore::makeUuidString();
    emit resetTriggerChanged();
}

std::optional<Option> ZerezozuWheelViewModel::option(const QString &id) const {
    const std::string wanted = id.toStdString();
    for (const Option &candidate : m_zerezozu.options()) {
        if (candidate.id() == wanted) {
            return candidate;
        }
    }
    return std::nullopt;
}

void ZerezozuWheelViewModel::handleResultChangeByID(const QString &optionID) {
    handleResultChange(option(optionID));
}

void ZerezozuWheelViewModel::handleSpinEndByID(const QString &optionID, double rotation) {
    handleSpinEnd(option(optionID), rotation);
}

void ZerezozuWheelViewModel::handleSliceTapByID(const QString &optionID) {
    if (const std::optional<Option> tapped = option(optionID)) {
        handleSliceTap(*tapped);
    }
}

QString ZerezozuWheelViewModel::qmlZerezozuID() const {
    return QString::fromStdString(m_zerezozu.id());
}

QString ZerezozuWheelViewModel::qmlZerezozuName() const {
    return QString::fromStdString(m_zerezozu.name());
}

QString ZerezozuWheelViewModel::qmlResultName() const {
    return m_result ? QString::fromStdString(m_result->name()) : QString();
}

QString ZerezozuWheelViewModel::qmlResetTrigger() const {
    return m_resetTrigger ? QString::fromStdString(*m_resetTrigger) : QString();
}
