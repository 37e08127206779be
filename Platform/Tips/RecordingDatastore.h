#pragma once

#include "Platform/Tips/Datastore.h"
#include "Platform/Tips/TipsError.h"
#include "ZerezozuCore/ServiceSlot.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Tips {

// A datastore for tests: in memory, remembers every configuration asked for and every parameter
// written, in order, and can be told to fail configuring. Installs itself as the process-wide
// datastore for its lifetime and puts the previous one back when destroyed.
class RecordingDatastore final : public Datastore {
    Q_OBJECT

public:
    struct ParameterWrite {
        std::string parameterID;
        ZerezozuCore::Json value;

        friend bool operator==(const ParameterWrite &, const ParameterWrite &) = default;
    };

    RecordingDatastore();
    ~RecordingDatastore() override;

    // The next configure() calls throw this error (after being recorded).
    void failConfiguring(std::optional<TipsError> error) { m_configureError = std::move(error); }

    void configure(const TipsConfiguration &configuration) override;
    void setParameterValue(std::string_view parameterID, const ZerezozuCore::Json &value) override;

    const std::vector<TipsConfiguration> &configureCalls() const { return m_configureCalls; }
    // Every write, also those that left the value as it was.
    const std::vector<ParameterWrite> &parameterWrites() const { return m_parameterWrites; }

private:
    std::optional<TipsError> m_configureError;
    std::vector<TipsConfiguration> m_configureCalls;
    std::vector<ParameterWrite> m_parameterWrites;
    // Last, so that it ends first: nothing reaches the fake once it is going.
    ZerezozuCore::ServiceSlot<Datastore>::Installation m_installation{*this};
};

} // namespace Platform::Tips
