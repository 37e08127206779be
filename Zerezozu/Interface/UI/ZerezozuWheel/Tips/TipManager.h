#pragma once

#include "Platform/Tips/Tip.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <map>
#include <memory>
#include <vector>

class PreferenceStore;
class ZerezozuStore;

// Connects the app's state to the tips: once set up it configures the tips datastore and keeps
// the two parameters of ZerezozuTip equal to the facts they stand for, whether the selected
// decision applies weights and whether the user hides weights. Screens ask it for a tip by kind
// and get the one the first request made.
//
// One shared instance for the process (shared()); the app shell calls
// `TipManager::shared().setup(zerezozuStore, preferenceStore)` once, after the user data was
// loaded. Tips exist from system 17 on: below that setup() subscribes but sets nothing and the
// datastore is not configured. Main thread only.
class TipManager final : public QObject {
    Q_OBJECT

public:
    enum class TipType { zerezozuHideWeights };

    // Tests make their own; the app uses shared().
    explicit TipManager(QObject *parent = nullptr);
    ~TipManager() override;

    // Made on first use.
    static TipManager &shared();

    // Keeps `zerezozuStore`, follows its user data (a key decision sets isWeightApplied, no key
    // decision leaves it) and the preference store's preference (hideWeight sets
    // isHideWeightsEnabled), both from their current values on, then configures the datastore
    // with the display frequency `immediate`; a failure there is logged ("Failed to configure
    // tips") and changes nothing else. Both stores must outlive the manager or its subscriptions
    // end with them. No guard against a second call: the app calls it once.
    void setup(ZerezozuStore *zerezozuStore, PreferenceStore *preferenceStore);

    // The tip of the kind, made on the first request and the same one after.
    std::shared_ptr<const Platform::Tips::Tip> tip(TipType type);

    ZerezozuStore *zerezozuStore() const { return m_zerezozuStore; }

private:
    std::vector<QMetaObject::Connection> m_cancellables;
    QPointer<ZerezozuStore> m_zerezozuStore;
    std::map<TipType, std::shared_ptr<const Platform::Tips::Tip>> m_tips;
};
