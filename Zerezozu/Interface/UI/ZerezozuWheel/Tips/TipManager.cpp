/*
 * Feeds app state into the static tip parameters and hands out cached tips. setup() subscribes to
 * both stores first and configures the datastore last, while tip() works independently of it and
 * creates tips on demand.
 */
#include "Zerezozu/Interface/UI/ZerezozuWheel/Tips/TipManager.h"

#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Platform/Tips/TipsError.h"
#include "Zerezozu/Domain/Models/Preference.h"
#include "Zerezozu/Domain/Models/ZerezozuHideWeightsTip.h"
#include "Zerezozu/Domain/Models/ZerezozuTip.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Domain/Utilities/Log.h"

namespace {

// Tips came with system 17.
bool tipsAvailable() {
    return Platform::PlatformInfo::isAtLeast(17);
}

} // namespace

TipManager::TipManager(QObject *parent)
    : QObject(parent) {}

TipManager::~TipManager() {
    // Ended here because the QObject destructor, which would drop connections itself, runs after
    // this class's members are gone.
    for (const QMetaObject::Connection &connection : m_cancellables) {
        QObject::disconnect(connection);
    }
}

TipManager &TipManager::shared() {
    static TipManager instance;
    return instance;
}

void TipManager::setup(ZerezozuStore *zerezozuStore, PreferenceStore *preferenceStore) {
    m_zerezozuStore = zerezozuStore;
    // The subscriptions hand over the current values at once, so both parameters hold the
    // start-up state before the datastore is configured.
    if (zerezozuStore) {
        m_cancellables.push_back(
            zerezozuStore->observeUserData(this, [](const ZerezozuCore::UserData &userData) {
                // Checked inside the callback because the subscription is made on older systems
                // too.
                if (!tipsAvailable()) {
                    return;
                }
                // Without a key decision the tip keeps following the last selected one.
                if (const std::optional<ZerezozuCore::Zerezozu> key = userData.keyZerezozu()) {
                    ZerezozuTip::isWeightApplied.setValue(key->isWeightApplied());
                }
            }));
    }
    if (preferenceStore) {
        // The callback captures nothing and writes a static parameter, so the value is shared by
        // all managers in the process.
        m_cancellables.push_back(
            preferenceStore->observePreference(this, [](const Preference &preference) {
                if (!tipsAvailable()) {
                    return;
                }
                ZerezozuTip::isHideWeightsEnabled.setValue(preference.hideWeight());
            }));
    }
    // Comes after the subscriptions, so older systems leave here with both of them in place.
    if (!tipsAvailable()) {
        return;
    }
    try {
        Platform::Tips::datastore().configure(
            {.displayFrequency = Platform::Tips::DisplayFrequency::immediate});
    } catch (const std::exception &error) {
        Log::error("Failed to configure tips", &error);
    }
}

std::shared_ptr<const Platform::Tips::Tip> TipManager::tip(TipType type) {
    // An entry holding null does not count as found, so the tip is made again on the next request.
    if (const auto found = m_tips.find(type); found != m_tips.end() && found->second) {
        return found->second;
    }
    std::shared_ptr<const Platform::Tips::Tip> made;
    switch (type) {
    case TipType::zerezozuHideWeights:
        made = std::make_shared<const ZerezozuHideWeightsTip>();
        break;
    }
    // The map keeps shared ownership, so a tip survives after the callers have released theirs.
    m_tips[type] = made;
    return made;
}
