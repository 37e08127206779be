#pragma once

#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Domain/Utilities/SoundPlayer/SoundType.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelSurface.h"
#include "ZerezozuCore/Option.h"
#include "ZerezozuCore/Scheduler.h"
#include "ZerezozuCore/Throttler.h"
#include "ZerezozuCore/WheelSettings.h"
#include "ZerezozuCore/Zerezozu.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class StorageManager;

namespace Platform::Speech {
class SpeechSynthesizer;
}

// The state and behaviour behind the decision wheel screen. It keeps the decision on the wheel
// in step with the store's key decision (or the process's placeholder decision when there is
// none) and with the user's wheel settings, and it carries out everything around a spin: the
// throttled tick while the wheel turns; at the end the success haptic, the win sound, the
// spoken result, disabling the winner when repeats are off, the history entry, the "used" mark
// and the usage bookkeeping. It also owns reset, shuffle and the slice tap that switches an
// option on or off. The wheel only reports; every decision about what follows is taken here.
//
// One per screen, for the screen's lifetime. Made in C++ with both stores, or in QML with the
// two store properties set (it starts following them once both are there). Main thread only.
class ZerezozuWheelViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(
        ZerezozuStore *zerezozuStore READ zerezozuStore WRITE setZerezozuStore NOTIFY storesChanged)
    Q_PROPERTY(PreferenceStore *preferenceStore READ preferenceStore WRITE setPreferenceStore NOTIFY
                   storesChanged)
    Q_PROPERTY(QString zerezozuID READ qmlZerezozuID NOTIFY zerezozuChanged)
    Q_PROPERTY(QString zerezozuName READ qmlZerezozuName NOTIFY zerezozuChanged)
    Q_PROPERTY(QString resultName READ qmlResultName NOTIFY resultChanged)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged)
    Q_PROPERTY(QString resetTrigger READ qmlResetTrigger NOTIFY resetTriggerChanged)
    Q_PROPERTY(bool isSpinning READ isSpinning NOTIFY isSpinningChanged)
    // What the screen's wheel shows: the decision, the result and the current preference.
    Q_PROPERTY(ZerezozuWheelSurface surface READ surface NOTIFY surfaceChanged)

public:
    // What the view model reaches besides the two stores; each default is the app's own.
    struct Environment {
        // Where the delays and the throttle run; none: the main scheduler. Outlives the model.
        ZerezozuCore::Scheduler *scheduler = nullptr;
        // Plays a sound effect; none: the app's gated sound player.
        std::function<void(SoundType)> playSound{};
        // The usage counter, the reminders and the review prompt of one spin; none: the growth
        // manager's bookkeeping for the wheel.
        std::function<void()> recordWheelUse{};
        // Where history entries go; none: the shared history storage. Outlives the model.
        StorageManager *storage = nullptr;
    };

    // The utterance rate of spoken results, on the platform's 0…1 scale.
    static constexpr float speechRate = 0.4f;
    static constexpr std::chrono::milliseconds speechDelay{1000};
    static constexpr std::chrono::milliseconds tickInterval{50};

    // For QML: follows the stores once both properties are set.
    explicit ZerezozuWheelViewModel(QObject *parent = nullptr);
    ZerezozuWheelViewModel(ZerezozuStore *zerezozuStore, PreferenceStore *preferenceStore,
                           QObject *parent = nullptr);
    ZerezozuWheelViewModel(ZerezozuStore *zerezozuStore, PreferenceStore *preferenceStore,
                           Environment environment, QObject *parent = nullptr);
    ~ZerezozuWheelViewModel() override;

    // The decision made once per process for a store without a key decision.
    static const ZerezozuCore::Zerezozu &placeholderZerezozu();

    ZerezozuStore *zerezozuStore() const { return m_zerezozuStore; }
    void setZerezozuStore(ZerezozuStore *store);
    PreferenceStore *preferenceStore() const { return m_preferenceStore; }
    void setPreferenceStore(PreferenceStore *store);

    const ZerezozuCore::Zerezozu &zerezozu() const { return m_zerezozu; }
    const std::optional<ZerezozuCore::Option> &result() const { return m_result; }
    const ZerezozuCore::WheelSettings &settings() const { return m_settings; }
    const std::optional<std::string> &resetTrigger() const { return m_resetTrigger; }
    bool isSpinning() const { return m_isSpinning; }
    bool hasResult() const { return m_result.has_value(); }
    ZerezozuWheelSurface surface() const;

    // The wheel's reports.
    void handleSpin();
    void handleResultChange(const std::optional<ZerezozuCore::Option> &option);
    // `rotation` in radians.
    void handleSpinEnd(const std::optional<ZerezozuCore::Option> &option, double rotation);
    void handleSliceTap(const ZerezozuCore::Option &option);
    void handleNoEnabledItems();

    // The same reports with options named by id, as the wheel's QML passes them; an id that
    // names no option of the decision counts as no option.
    Q_INVOKABLE void handleSpinStarted() { handleSpin(); }
    Q_INVOKABLE void handleResultChangeByID(const QString &optionID);
    Q_INVOKABLE void handleSpinEndByID(const QString &optionID, double rotation);
    Q_INVOKABLE void handleSliceTapByID(const QString &optionID);
    Q_INVOKABLE void handleNoEnabledOptions() { handleNoEnabledItems(); }

    // Enables every option, saves and sends the wheel back to idle.
    Q_INVOKABLE void resetWheel();
    // Puts the options in a random order, saves and sends the wheel back to idle.
    Q_INVOKABLE void shuffleWheel();
    void resetWheel(bool enableAll, bool shuffle);

    // Whether the reset button asks first: the preference alone decides.
    Q_INVOKABLE bool resetRequiresConfirmation() const;

    void classBegin() override { m_componentComplete = false; }
    void componentComplete() override;

signals:
    void storesChanged();
    void zerezozuChanged();
    void resultChanged();
    void resetTriggerChanged();
    void isSpinningChanged();
    void surfaceChanged();

private:
    void bindIfReady();
    void deliver(const ZerezozuCore::Zerezozu &zerezozu,
                 const ZerezozuCore::WheelSettings &settings);
    void update(const ZerezozuCore::Zerezozu &zerezozu,
                const ZerezozuCore::WheelSettings &settings);
    void speak(const QString &text);
    void saveHistory(const std::string &result);
    void toggleOption(const std::string &id);
    void disableOption(const std::string &id);
    // Stores the option's enabled flag: `enabled` of the current flag.
    void changeOption(const std::string &id, const std::function<bool(bool)> &enabled);
    void setResult(std::optional<ZerezozuCore::Option> result);
    void setSpinning(bool spinning);
    void renewResetTrigger();
    std::optional<ZerezozuCore::Option> option(const QString &id) const;
    ZerezozuCore::WheelSettings preferenceSettings() const;
    ZerezozuCore::Scheduler &scheduler() const;

    QString qmlZerezozuID() const;
    QString qmlZerezozuName() const;
    QString qmlResultName() const;
    QString qmlResetTrigger() const;

    Environment m_environment;
    QPointer<ZerezozuStore> m_zerezozuStore;
    QPointer<PreferenceStore> m_preferenceStore;
    bool m_componentComplete = true;
    bool m_bound = false;
    // Disconnected by going away: both observations use this object as their context.
    std::unique_ptr<QObject> m_observation;

    ZerezozuCore::Zerezozu m_zerezozu;
    std::optional<ZerezozuCore::Option> m_result;
    ZerezozuCore::WheelSettings m_settings;
    std::optional<std::string> m_resetTrigger;
    bool m_isSpinning = false;

    // The last pair delivered by the stores, so that an equal pair is dropped.
    std::optional<ZerezozuCore::Zerezozu> m_lastZerezozu;
    std::optional<ZerezozuCore::WheelSettings> m_lastSettings;

    // Shared with the delayed hand-overs, so that a result is still spoken when the screen
    // closed within the delay.
    std::shared_ptr<Platform::Speech::SpeechSynthesizer> m_synthesizer;
    std::unique_ptr<ZerezozuCore::Throttler> m_throttler;
};
