/*
 * Draws a whole set of random numbers on each tick of a roll and turns the last set into the
 * result. generate() starts the timer, which calls handleTick(), which calls drawNumbers();
 * m_isGenerating hides the result text until the finishing tick. The draws take their range and
 * count from m_config, which is loaded on construction and stored again after a valid edit.
 * Scheduler, defaults, storage and callbacks come from m_environment, with the app's own standing
 * in for absent ones.
 */
#include "Zerezozu/Interface/UI/Number/NumberViewModel.h"

#include "Platform/Analytics/Analytics.h"
#include "Platform/Clipboard/Clipboard.h"
#include "Platform/Haptics/HapticFeedback.h"
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Domain/Managers/GrowthManager.h"
#include "Zerezozu/Domain/Managers/ResultHistoryWriter.h"
#include "Zerezozu/Domain/Managers/StorageManager.h"
#include "Zerezozu/Domain/Models/NumberHistory.h"
#include "Zerezozu/Domain/Models/Preference.h"
#include "Zerezozu/Domain/Models/ToolType.h"
#include "Zerezozu/Domain/Utilities/EaseOutTimer.h"
#include "Zerezozu/Domain/Utilities/Haptic.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Domain/Utilities/SoundPlayer/SoundPlayer.h"
#include "Zerezozu/Interface/UI/Presentation/HUD.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/SecureRandom.h"

#include <QPointer>
#include <algorithm>
#include <exception>
#include <utility>

NumberViewModel::NumberViewModel(QObject *parent)
    : NumberViewModel(nullptr, {}, parent) {}

// Both callbacks are filled in here because handleTick() calls them without a check, and calling
// an empty std::function throws. loadConfig() runs last since it reads the defaults through
// m_environment.
NumberViewModel::NumberViewModel(PreferenceStore *preferenceStore, Environment environment,
                                 QObject *parent)
    : QObject(parent)
    , m_environment(std::move(environment))
    , m_preferenceStore(preferenceStore) {
    if (!m_environment.playSound) {
        m_environment.playSound = [](SoundType sound) { SoundPlayer::shared().play(sound); };
    }
    if (!m_environment.recordUse) {
        m_environment.recordUse = [] { GrowthManager::shared().recordToolUse(ToolType::number); };
    }
    loadConfig();
}

// The timer goes with the view model: a roll cut short this way has no end.
NumberViewModel::~NumberViewModel() = default;

bool NumberViewModel::isPhone() {
    return Platform::PlatformInfo::deviceIdiom() == Platform::DeviceIdiom::phone;
}

// The store is not owned: m_preferenceStore turns null if it is deleted, and then generate() falls
// back to 4 seconds and drawNumbers() leaves the draws unsorted. A store set during a roll affects
// the sorting from the next tick but not the roll's duration.
void NumberViewModel::setPreferenceStore(PreferenceStore *store) {
    if (m_preferenceStore == store) {
        return;
    }
    m_preferenceStore = store;
    emit preferenceStoreChanged();
}

ZerezozuCore::Scheduler &NumberViewModel::scheduler() const {
    return m_environment.scheduler ? *m_environment.scheduler : ZerezozuCore::mainScheduler();
}

Platform::UserDefaults NumberViewModel::userDefaults() const {
    return m_environment.userDefaults.value_or(Platform::UserDefaults::standard());
}

void NumberViewModel::setConfig(const RandomNumberConfig &config) {
    m_config = config;
    emit configChanged();
}

void NumberViewModel::loadConfig() {
    RandomNumberConfig config;
    // Nothing stored, something else stored or data that does not decode: the default, silently.
    if (const auto data = userDefaults().data(configStorageKey)) {
        try {
            // config changes only after decode() has returned, so a throw leaves the default
            // intact.
            config = ZerezozuCore::JsonDecoder{}.decode<RandomNumberConfig>(*data);
        } catch (const std::exception &) {
        }
    }
    Log::info("Loaded config: " + config.description());
    setConfig(config);
}

void NumberViewModel::saveConfig() {
    // An invalid configuration stays in m_config while the stored one is left as it was, so the
    // next loadConfig() does not see the invalid edit.
    if (!m_config.isValid()) {
        return;
    }
    try {
        userDefaults().set(configStorageKey, ZerezozuCore::JsonEncoder{}.encodeToBytes(m_config));
    } catch (const std::exception &) {
        // An encoding failure writes nothing, like an invalid configuration.
    }
}

void NumberViewModel::applyEditedConfig(qint64 lowBound, qint64 highBound, qint64 count,
                                        bool allowRepeat) {
    const auto asUInt32 = [](qint64 value) {
        // Clamped before the cast, which would otherwise wrap: -5 becomes 0, and 4294967296
        // becomes 4294967295 instead of 0.
        return static_cast<std::uint32_t>(std::clamp<qint64>(value, 0, 0xFFFF'FFFFLL));
    };
    RandomNumberConfig config = m_config;
    config.setLowBound(asUInt32(lowBound));
    config.setHighBound(asUInt32(highBound));
    config.setCount(asUInt32(count));
    config.setAllowRepeat(allowRepeat);
    setConfig(config);
    saveConfig();
}

void NumberViewModel::generate() {
    if (!m_config.isValid()) {
        return;
    }
    Platform::Analytics::logEvent("number_generate");
    Log::info("Generating numbers");
    setGenerating(true);
    // Read once per roll, so a changed preference counts from the next generate().
    const double duration =
        m_preferenceStore ? m_preferenceStore->preference().numberAnimationDuration() : 4.0;
    // The previous roll calls back no more.
    if (m_rollTimer) {
        m_rollTimer->stop();
    }
    // The callback holds a guarded pointer that turns null with the view model, so a late call
    // does nothing.
    QPointer<NumberViewModel> self(this);
    m_rollTimer = std::make_unique<EaseOutTimer>(
        duration,
        [self](bool finished) {
            if (self) {
                self->handleTick(finished);
            }
        },
        scheduler());
    m_rollTimer->start();
}

void NumberViewModel::drawNumbers() {
    m_randomNumbers.clear();
    // Counted in 64 bits: the full range holds 2^32 numbers. Validity keeps the loop finite.
    const std::uint64_t size = m_config.rangeSize();
    const std::uint32_t count = m_config.count();
    // An empty range still publishes, so the views drop the numbers of the previous draw.
    if (size == 0) {
        publishNumbers();
        return;
    }
    while (m_randomNumbers.size() < count) {
        // The offset is below size: a low bound of 5 and a size of 6 give 5 to 10. The sum is
        // taken in 64 bits.
        const std::int64_t candidate = std::int64_t{m_config.lowBound()} +
                                       static_cast<std::int64_t>(ZerezozuCore::randomBelow(size));
        // A repeat is thrown away and drawn again, which takes more tries as count nears size: for
        // 3 numbers out of 3, each try for the last one succeeds one time in three.
        if (!m_config.allowRepeat() && std::find(m_randomNumbers.begin(), m_randomNumbers.end(),
                                                 candidate) != m_randomNumbers.end()) {
            continue;
        }
        m_randomNumbers.push_back(candidate);
    }
    if (m_preferenceStore && m_preferenceStore->preference().sortNumbers()) {
        std::sort(m_randomNumbers.begin(), m_randomNumbers.end());
    }
    publishNumbers();
}

void NumberViewModel::handleTick(bool finished) {
    drawNumbers();
    if (!finished) {
        Haptic::impact(Platform::Haptics::ImpactFeedbackStyle::medium);
        m_environment.playSound(SoundType::pop);
        return;
    }
    // Comes before resultText(), which returns nothing while m_isGenerating is set; the other way
    // round no history would be saved.
    setGenerating(false);
    Haptic::notification(Platform::Haptics::NotificationFeedbackType::success);
    m_environment.playSound(SoundType::win);
    if (const std::optional<QString> text = resultText()) {
        StorageManager &storage =
            m_environment.storage ? *m_environment.storage : StorageManager::shared();
        ResultHistoryWriter::saveNumberHistory(text->toStdString(), storage, scheduler());
    }
    // Counted even when there was no text to save.
    m_environment.recordUse();
}

std::optional<QString> NumberViewModel::resultText() const {
    if (m_randomNumbers.empty() || m_isGenerating) {
        return std::nullopt;
    }
    QStringList parts;
    parts.reserve(qsizetype(m_randomNumbers.size()));
    for (const std::int64_t number : m_randomNumbers) {
        parts.append(QString::number(number));
    }
    return parts.join(QStringLiteral(", "));
}

QString NumberViewModel::rangeText() const {
    if (!m_config.isValid()) {
        return {};
    }
    return QString::number(m_config.lowBound()) + QStringLiteral(" ~ ") +
           QString::number(m_config.highBound());
}

void NumberViewModel::copyResults() {
    const std::optional<QString> text = resultText();
    if (!text) {
        return;
    }
    Platform::clipboard().setString(*text);
    //% "Copied"
    HUD::showText(qtTrId("number_copied"));
}

void NumberViewModel::setGenerating(bool generating) {
    if (m_isGenerating == generating) {
        return;
    }
    m_isGenerating = generating;
    emit isGeneratingChanged();
    // resultText and canCopyResults depend on m_isGenerating as well, so their signal goes out
    // too; the one from the final drawNumbers() came while the text was still hidden.
    emit resultChanged();
}

void NumberViewModel::publishNumbers() {
    emit randomNumbersChanged();
    emit resultChanged();
}

QList<double> NumberViewModel::qmlRandomNumbers() const {
    QList<double> numbers;
    numbers.reserve(static_cast<qsizetype>(m_randomNumbers.size()));
    for (const auto number : m_randomNumbers) {
        numbers.append(static_cast<double>(number));
    }
    return numbers;
}
