#pragma once

#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/ZerezozuWheelViewModel.h"
#include "ZerezozuCore/WheelSettings.h"
#include "ZerezozuCore/Zerezozu.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

// What the wheel options sheet shows and writes: the user's wheel preferences, with the rows
// for repeats and weight hiding showing (and locked to) the decision's own value where the
// decision sets one. Every write reads the stored preference afresh, changes one wheel setting
// and stores the record back, so that "allow repeats" lands inverted in `nonrepeat`. Nothing
// in the decision is changed here. Main thread only.
class WheelOptionViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PreferenceStore *preferenceStore READ preferenceStore WRITE setPreferenceStore NOTIFY
                   changed)
    // The sheet's decision follows the wheel screen's.
    Q_PROPERTY(ZerezozuWheelViewModel *wheelViewModel READ wheelViewModel WRITE setWheelViewModel
                   NOTIFY changed)
    Q_PROPERTY(bool allowRepeats READ allowRepeats WRITE setAllowRepeats NOTIFY changed)
    Q_PROPERTY(bool allowRepeatsLocked READ allowRepeatsLocked NOTIFY changed)
    Q_PROPERTY(bool hideWeights READ hideWeights WRITE setHideWeights NOTIFY changed)
    Q_PROPERTY(bool hideWeightsLocked READ hideWeightsLocked NOTIFY changed)
    Q_PROPERTY(bool duplicateOptions READ duplicateOptions WRITE setDuplicateOptions NOTIFY changed)
    Q_PROPERTY(int spinDuration READ spinDuration WRITE setSpinDuration NOTIFY changed)
    Q_PROPERTY(QString spinDurationText READ spinDurationText NOTIFY changed)
    Q_PROPERTY(int minimumSpinDuration READ minimumSpinDuration CONSTANT)
    Q_PROPERTY(int maximumSpinDuration READ maximumSpinDuration CONSTANT)
    // The history button exists only where the system keeps result history.
    Q_PROPERTY(bool hasResultHistory READ hasResultHistory CONSTANT)
    Q_PROPERTY(bool speakResult READ speakResult WRITE setSpeakResult NOTIFY changed)
    Q_PROPERTY(bool resetWheelRequiresConfirmation READ resetWheelRequiresConfirmation WRITE
                   setResetWheelRequiresConfirmation NOTIFY changed)

public:
    // Whole seconds.
    static constexpr int minimumSpinDurationSeconds = 2;
    static constexpr int maximumSpinDurationSeconds = 30;

    explicit WheelOptionViewModel(QObject *parent = nullptr);
    WheelOptionViewModel(PreferenceStore *preferenceStore, ZerezozuCore::Zerezozu zerezozu,
                         QObject *parent = nullptr);
    ~WheelOptionViewModel() override;

    PreferenceStore *preferenceStore() const { return m_preferenceStore; }
    void setPreferenceStore(PreferenceStore *store);
    ZerezozuWheelViewModel *wheelViewModel() const { return m_wheelViewModel; }
    void setWheelViewModel(ZerezozuWheelViewModel *viewModel);
    const std::optional<ZerezozuCore::Zerezozu> &zerezozu() const { return m_zerezozu; }
    void setZerezozu(ZerezozuCore::Zerezozu zerezozu);

    // The effective values: the decision's own where it sets them, else the preference's.
    bool allowRepeats() const;
    bool allowRepeatsLocked() const;
    bool hideWeights() const;
    bool hideWeightsLocked() const;
    bool duplicateOptions() const;
    // The stored duration truncated to whole seconds.
    int spinDuration() const;
    // "4s".
    QString spinDurationText() const;
    int minimumSpinDuration() const { return minimumSpinDurationSeconds; }
    int maximumSpinDuration() const { return maximumSpinDurationSeconds; }
    bool speakResult() const;
    bool hasResultHistory() const;
    bool resetWheelRequiresConfirmation() const;

    // A locked row ignores its write; a duration outside the bounds is ignored too.
    void setAllowRepeats(bool allowRepeats);
    void setHideWeights(bool hideWeights);
    void setDuplicateOptions(bool duplicate);
    void setSpinDuration(int seconds);
    // One step of the stepper: -1 or +1; a step past a bound does nothing.
    Q_INVOKABLE void stepSpinDuration(int step);
    void setSpeakResult(bool speakResult);
    void setResetWheelRequiresConfirmation(bool requiresConfirmation);

signals:
    void changed();

private:
    ZerezozuCore::WheelSettings publishedSettings() const;
    ZerezozuCore::WheelSettings effectiveSettings() const;
    void store(const std::function<void(ZerezozuCore::WheelSettings &)> &change);

    QPointer<PreferenceStore> m_preferenceStore;
    QPointer<ZerezozuWheelViewModel> m_wheelViewModel;
    std::optional<ZerezozuCore::Zerezozu> m_zerezozu;
    std::unique_ptr<QObject> m_preferenceObservation;
    std::unique_ptr<QObject> m_wheelObservation;
};
