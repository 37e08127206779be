/*
 * Holds the tips' state in two maps keyed by id and tells listeners when it changes. Changes to
 * parameters and tip records go through commitChange(), which first lets a subclass store the new
 * state and then emits changed(). Lookups do not create entries, so asking about an unknown tip
 * leaves nothing to be stored.
 */
#include "Platform/Tips/Datastore.h"

#include "Platform/Tips/FileDatastore.h"
#include "Platform/Tips/TipsError.h"
#include "ZerezozuCore/ServiceSlot.h"

#include <utility>

namespace Platform::Tips {

Datastore::Datastore() = default;

Datastore::~Datastore() = default;

void Datastore::configure(const TipsConfiguration &configuration) {
    if (m_configuration) {
        throw TipsError(TipsError::Code::tipsDatastoreAlreadyConfigured);
    }
    m_configuration = configuration;
    // Emitted directly, not through commitChange(): the configuration belongs to the run and is
    // not part of the remembered state.
    emit changed();
}

std::optional<ZerezozuCore::Json> Datastore::parameterValue(std::string_view parameterID) const {
    const auto found = m_parameters.find(parameterID);
    if (found == m_parameters.end()) {
        return std::nullopt;
    }
    return found->second;
}

void Datastore::setParameterValue(std::string_view parameterID, const ZerezozuCore::Json &value) {
    const auto found = m_parameters.find(parameterID);
    // An equal value causes neither a write nor a signal, so a listener that sets the same value
    // again does not loop. A first value counts as a change, even if it equals the parameter's
    // default.
    if (found != m_parameters.end() && found->second == value) {
        return;
    }
    m_parameters.insert_or_assign(std::string(parameterID), value);
    commitChange();
}

int Datastore::displayCount(std::string_view tipID) const {
    const auto found = m_tips.find(tipID);
    return found == m_tips.end() ? 0 : found->second.displayCount;
}

void Datastore::recordDisplay(std::string_view tipID) {
    auto found = m_tips.find(tipID);
    if (found == m_tips.end()) {
        found = m_tips.emplace(std::string(tipID), TipRecord{}).first;
    }
    ++found->second.displayCount;
    commitChange();
}

std::optional<InvalidationReason> Datastore::invalidationReason(std::string_view tipID) const {
    const auto found = m_tips.find(tipID);
    return found == m_tips.end() ? std::nullopt : found->second.invalidationReason;
}

void Datastore::invalidate(std::string_view tipID, InvalidationReason reason) {
    auto found = m_tips.find(tipID);
    if (found == m_tips.end()) {
        found = m_tips.emplace(std::string(tipID), TipRecord{}).first;
    }
    if (found->second.invalidationReason) {
        return;
    }
    found->second.invalidationReason = reason;
    commitChange();
}

void Datastore::restore(Parameters parameters, TipRecords tips) {
    m_parameters = std::move(parameters);
    m_tips = std::move(tips);
}

void Datastore::commitChange() {
    // Runs before the signal, so a persistent datastore has tried to write the change by the time
    // listeners react.
    stateDidChange();
    emit changed();
}

std::shared_ptr<Datastore> liveDatastore() {
    static const std::shared_ptr<Datastore> installation =
        std::make_shared<FileDatastore>(FileDatastore::defaultFile());
    return installation;
}

Datastore &datastore() {
    return *ZerezozuCore::ServiceSlot<Datastore>::installedOr(&liveDatastore);
}

} // namespace Platform::Tips
