/*
 * Notes configure() and setParameterValue() calls before passing them to the in-memory Datastore,
 * so calls that fail or change nothing are noted too.
 */
#include "Platform/Tips/RecordingDatastore.h"

namespace Platform::Tips {

RecordingDatastore::RecordingDatastore() = default;

RecordingDatastore::~RecordingDatastore() = default;

void RecordingDatastore::configure(const TipsConfiguration &configuration) {
    m_configureCalls.push_back(configuration);
    // Leaves the datastore unconfigured, and repeats on each call until failConfiguring() is given
    // none.
    if (m_configureError) {
        throw *m_configureError;
    }
    Datastore::configure(configuration);
}

void RecordingDatastore::setParameterValue(std::string_view parameterID,
                                           const ZerezozuCore::Json &value) {
    m_parameterWrites.push_back({std::string(parameterID), value});
    Datastore::setParameterValue(parameterID, value);
}

} // namespace Platform::Tips
