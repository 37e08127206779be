#pragma once

#include "Zerezozu/Domain/Models/RandomNumberConfig.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Domain/Utilities/SoundPlayer/SoundType.h"
#include "Zerezozu/Interface/UI/Number/ToolEnvironment.h"
#include "ZerezozuCore/Scheduler.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class EaseOutTimer;
class StorageManager;

// The engine of the random number tool: its configuration (kept in the standard defaults under
// "RandomNumberConfigStorageKey"), the roll that draws the whole result again on every tick of
// a slowing timer, and the roll's end: feedback, the history record and the usage bookkeeping.
// Every number comes from the core's random source, uniformly over the range, the full range
// 0…4294967295 included; without repeats a number already drawn is drawn again.
//
// One per presentation of the number screen, made with the app's preference store; releasing it
// ends a running roll without its end (no feedback, record or count). Main thread only.
class NumberViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PreferenceStore *preferenceStore READ preferenceStore WRITE setPreferenceStore NOTIFY
                   preferenceStoreChanged)
    // The range, the count and the draws are numbers for QML (doubles): every value up to
    // 4294967295 is exact in one, and 64-bit integers are a type QML's tools cannot check.
    Q_PROPERTY(double lowBound READ qmlLowBound NOTIFY configChanged)
    Q_PROPERTY(double highBound READ qmlHighBound NOTIFY configChanged)
    Q_PROPERTY(double count READ qmlCount NOTIFY configChanged)
    Q_PROPERTY(bool allowRepeat READ qmlAllowRepeat NOTIFY configChanged)
    Q_PROPERTY(bool isConfigValid READ isConfigValid NOTIFY configChanged)
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY configChanged)
    Q_PROPERTY(QList<double> randomNumbers READ qmlRandomNumbers NOTIFY randomNumbersChanged)
    Q_PROPERTY(bool isGenerating READ isGenerating NOTIFY isGeneratingChanged)
    Q_PROPERTY(QString resultText READ qmlResultText NOTIFY resultChanged)
    Q_PROPERTY(bool canCopyResults READ canCopyResults NOTIFY resultChanged)
    // The numbers are drawn larger on other devices than phones.
    Q_PROPERTY(bool isPhone READ isPhone CONSTANT)

public:
    static constexpr const char *configStorageKey = "RandomNumberConfigStorageKey";

    using Environment = ToolEnvironment;

    explicit NumberViewModel(QObject *parent = nullptr);
    NumberViewModel(PreferenceStore *preferenceStore, Environment environment,
                    QObject *parent = nullptr);
    ~NumberViewModel() override;

    PreferenceStore *preferenceStore() const { return m_preferenceStore; }
    void setPreferenceStore(PreferenceStore *store);

    const RandomNumberConfig &config() const { return m_config; }
    void setConfig(const RandomNumberConfig &config);
    const std::vector<std::int64_t> &randomNumbers() const { return m_randomNumbers; }
    bool isGenerating() const { return m_isGenerating; }
    bool isConfigValid() const { return m_config.isValid(); }
    static bool isPhone();

    // Replaces the configuration by the saved one when one reads; else keeps the default.
    void loadConfig();
    // Writes a valid configuration; an invalid one writes nothing.
    Q_INVOKABLE void saveConfig();
    // Starts (or restarts) a roll when the configuration is valid.
    Q_INVOKABLE void generate();
    // One complete draw into randomNumbers.
    void drawNumbers();
    // The roll timer's callback.
    void handleTick(bool finished);

    // None while rolling or before the first draw; else the numbers joined by ", ".
    std::optional<QString> resultText() const;
    // "low ~ high" for a valid configuration; else empty.
    QString rangeText() const;
    bool canCopyResults() const { return resultText().has_value(); }
    Q_INVOKABLE void copyResults();

    // The range editor's outcome: a new configuration (keeping its id), then saved.
    Q_INVOKABLE void applyEditedConfig(qint64 lowBound, qint64 highBound, qint64 count,
                                       bool allowRepeat);

signals:
    void preferenceStoreChanged();
    void configChanged();
    void randomNumbersChanged();
    void isGeneratingChanged();
    void resultChanged();

private:
    void setGenerating(bool generating);
    void publishNumbers();
    ZerezozuCore::Scheduler &scheduler() const;
    Platform::UserDefaults userDefaults() const;

    double qmlLowBound() const { return static_cast<double>(m_config.lowBound()); }
    double qmlHighBound() const { return static_cast<double>(m_config.highBound()); }
    double qmlCount() const { return static_cast<double>(m_config.count()); }
    bool qmlAllowRepeat() const { return m_config.allowRepeat(); }
    QList<double> qmlRandomNumbers() const;
    QString qmlResultText() const { return resultText().value_or(QString()); }

    Environment m_environment;
    QPointer<PreferenceStore> m_preferenceStore;
    RandomNumberConfig m_config;
    std::vector<std::int64_t> m_randomNumbers;
    bool m_isGenerating = false;
    std::unique_ptr<EaseOutTimer> m_rollTimer;
};
