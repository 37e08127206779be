#pragma once

#include "Platform/Tips/TipStatus.h"
#include "Platform/Tips/TipsConfiguration.h"
#include "ZerezozuCore/JsonCoding.h"

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Tips {

// What is remembered of one tip, under its id.
struct TipRecord {
    int displayCount = 0;
    std::optional<InvalidationReason> invalidationReason;

    friend bool operator==(const TipRecord &, const TipRecord &) = default;
};

// The tips' state: the parameters the rules read, each tip's display count and whether it was
// closed for good, and the run's configuration. Tips are shown only once the datastore has been
// configured. This base keeps the state in memory; FileDatastore keeps it across launches.
// Main thread only.
class Datastore : public QObject {
    Q_OBJECT

public:
    Datastore();
    ~Datastore() override;

    // Once per run; a second call throws TipsError::tipsDatastoreAlreadyConfigured.
    virtual void configure(const TipsConfiguration &configuration);
    bool isConfigured() const { return m_configuration.has_value(); }
    const std::optional<TipsConfiguration> &configuration() const { return m_configuration; }

    // A parameter's stored JSON value, none when it was never set.
    std::optional<ZerezozuCore::Json> parameterValue(std::string_view parameterID) const;
    virtual void setParameterValue(std::string_view parameterID, const ZerezozuCore::Json &value);

    // Zero for a tip that was never shown.
    int displayCount(std::string_view tipID) const;
    virtual void recordDisplay(std::string_view tipID);

    std::optional<InvalidationReason> invalidationReason(std::string_view tipID) const;
    // The first reason sticks: a closed tip stays closed for that reason.
    virtual void invalidate(std::string_view tipID, InvalidationReason reason);

signals:
    // Any parameter, display count or invalidation changed, or the datastore was configured:
    // whoever shows a tip checks its status again.
    void changed();

protected:
    using Parameters = std::map<std::string, ZerezozuCore::Json, std::less<>>;
    using TipRecords = std::map<std::string, TipRecord, std::less<>>;

    const Parameters &parameters() const { return m_parameters; }
    const TipRecords &tipRecords() const { return m_tips; }
    // Replaces the remembered state (what a persistent datastore read back) without a signal.
    void restore(Parameters parameters, TipRecords tips);

    // Called after every change of the remembered state; a persistent datastore writes it out.
    virtual void stateDidChange() {}

private:
    void commitChange();

    std::optional<TipsConfiguration> m_configuration;
    Parameters m_parameters;
    TipRecords m_tips;
};

// The process-wide datastore: the one installed in its ServiceSlot (the app container's), else
// the live one.
Datastore &datastore();

// The installation's file datastore, made on first use.
std::shared_ptr<Datastore> liveDatastore();

} // namespace Platform::Tips
