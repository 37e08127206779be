/*
 * Presents the wheel's settings as switch and stepper values and writes the user's changes back to
 * the preference store. Reads go through the store's current preference, and for repeats and
 * hidden weights the decision's own value can take precedence and lock the control. Writes pass
 * through store(), which changes one setting in the stored preference. The single changed() signal
 * tells the view to read everything again, also after a refused change.
 */
#include "Zerezozu/Interface/UI/ZerezozuWheel/WheelOptionViewModel.h"

#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Domain/Models/Preference.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/ZerezozuWheelViewModel.h"

#include <cmath>
#include <utility>

using ZerezozuCore::WheelSettings;

WheelOptionViewModel::WheelOptionViewModel(QObject *parent)
    : QObject(parent) {}

WheelOptionViewModel::WheelOptionViewModel(PreferenceStore *preferenceStore,
                                           ZerezozuCore::Zerezozu zerezozu, QObject *parent)
    : QObject(parent)
    , m_zerezozu(std::move(zerezozu)) {
    // Goes through the setter so that the store is observed as well; a null store returns early
    // there and emits nothing.
    setPreferenceStore(preferenceStore);
}

WheelOptionViewModel::~WheelOptionViewModel() = default;

void WheelOptionViewModel::setPreferenceStore(PreferenceStore *store) {
    if (m_preferenceStore == store) {
        return;
    }
    m_preferenceStore = store;
    // Replacing this context object destroys the previous one, and Qt then drops the connection to
    // the old store. Without it, switching stores would leave both of them emitting changed().
    m_preferenceObservation = std::make_unique<QObject>();
    if (store) {
        connect(store, &PreferenceStore::preferenceChanged, m_preferenceObservation.get(),
                [this] { emit changed(); });
    }
    emit changed();
}

void WheelOptionViewModel::setWheelViewModel(ZerezozuWheelViewModel *viewModel) {
    if (m_wheelViewModel == viewModel) {
        return;
    }
    m_wheelViewModel = viewModel;
    m_wheelObservation = std::make_unique<QObject>();
    if (viewModel) {
        // Assigned directly rather than through setZerezozu(), so that changed() is emitted once,
        // at the end. Passing null skips this and keeps the last decision.
        m_zerezozu = viewModel->zerezozu();
        // The captured pointer is valid whenever this runs, since the connection ends with the
        // view model that sends the signal.
        connect(viewModel, &ZerezozuWheelViewModel::zerezozuChanged, m_wheelObservation.get(),
                [this, viewModel] { setZerezozu(viewModel->zerezozu()); });
    }
    emit changed();
}

void WheelOptionViewModel::setZerezozu(ZerezozuCore::Zerezozu zerezozu) {
    m_zerezozu = std::move(zerezozu);
    emit changed();
}

WheelSettings WheelOptionViewModel::publishedSettings() const {
    const PreferenceStore *store = m_preferenceStore.data();
    // Without a store, or after it was destroyed, the values of a default-constructed Preference
    // are shown.
    return (store != nullptr ? store->preference() : Preference()).wheelSettings();
}

WheelSettings WheelOptionViewModel::effectiveSettings() const {
    const WheelSettings settings = publishedSettings();
    return m_zerezozu ? settings.effective(*m_zerezozu) : settings;
}

bool WheelOptionViewModel::allowRepeats() const {
    return effectiveSettings().allowRepeats();
}

bool WheelOptionViewModel::allowRepeatsLocked() const {
    // What locks the switch is that the decision has a value at all: an explicit false locks it
    // just as true does.
    return m_zerezozu && m_zerezozu->allowRepeats().has_value();
}

bool WheelOptionViewModel::hideWeights() const {
    return effectiveSettings().hideWeights();
}

bool WheelOptionViewModel::hideWeightsLocked() const {
    return m_zerezozu && m_zerezozu->hideWeights().has_value();
}

bool WheelOptionViewModel::duplicateOptions() const {
    // Read from the published settings, as are the duration, speech and confirmation values, so
    // the decision does not alter them here.
    return publishedSettings().duplicateItems();
}

int WheelOptionViewModel::spinDuration() const {
    // Fractions are cut off, not rounded: a stored 4.9 reads as 4 and is shown as "4s".
    return static_cast<int>(std::trunc(publishedSettings().spinDuration()));
}

QString WheelOptionViewModel::spinDurationText() const {
    return QString::number(spinDuration()) + QLatin1Char('s');
}

bool WheelOptionViewModel::speakResult() const {
    return publishedSettings().speakResult();
}

bool WheelOptionViewModel::hasResultHistory() const {
    return Platform::PlatformInfo::isAtLeast(17);
}

bool WheelOptionViewModel::resetWheelRequiresConfirmation() const {
    return publishedSettings().resetWheelRequiresConfirmation();
}

void WheelOptionViewModel::store(const std::function<void(WheelSettings &)> &change) {
    if (!m_preferenceStore) {
        return;
    }
    // Starts from the stored preference, not the published one the getters read, and changes a
    // copy, so the other settings are written back as they were stored. No changed() is emitted
    // here; the view hears of the write through the store's preferenceChanged().
    Preference preference = m_preferenceStore->storedPreference();
    WheelSettings settings = preference.wheelSettings();
    change(settings);
    preference.apply(settings);
    m_preferenceStore->setStoredPreference(preference);
}

void WheelOptionViewModel::setAllowRepeats(bool allowRepeats) {
    if (allowRepeatsLocked()) {
        emit changed(); // a switch that moved shows the locked value again
        return;
    }
    // Written to the shared preference, not to the decision, so it concerns other decisions too.
    store([allowRepeats](WheelSettings &settings) { settings.setAllowRepeats(allowRepeats); });
}

void WheelOptionViewModel::setHideWeights(bool hideWeights) {
    if (hideWeightsLocked()) {
        emit changed();
        return;
    }
    store([hideWeights](WheelSettings &settings) { settings.setHideWeights(hideWeights); });
}

void WheelOptionViewModel::setDuplicateOptions(bool duplicate) {
    store([duplicate](WheelSettings &settings) { settings.setDuplicateItems(duplicate); });
}

void WheelOptionViewModel::setSpinDuration(int seconds) {
    // A value outside the limits is refused, not clamped, and changed() makes the control show the
    // current duration again.
    if (seconds < minimumSpinDurationSeconds || seconds > maximumSpinDurationSeconds) {
        emit changed();
        return;
    }
    store([seconds](WheelSettings &settings) { settings.setSpinDuration(double(seconds)); });
}

void WheelOptionViewModel::stepSpinDuration(int step) {
    // Only the sign of the step counts: -5 goes down by one second, while 0 and 3 both go up by
    // one. It starts from the truncated value, so a stored 4.9 steps to 5 or 3, and a step past a
    // limit is refused by setSpinDuration().
    setSpinDuration(spinDuration() + (step < 0 ? -1 : 1));
}

void WheelOptionViewModel::setSpeakResult(bool speakResult) {
    store([speakResult](WheelSettings &settings) { settings.setSpeakResult(speakResult); });
}

void WheelOptionViewModel::setResetWheelRequiresConfirmation(bool requiresConfirmation) {
    store([requiresConfirmation](WheelSettings &settings) {
        settings.setResetWheelRequiresConfirmation(requiresConfirmation);
    });
}
