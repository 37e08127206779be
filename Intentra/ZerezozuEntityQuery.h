#pragma once

#include "Intentra/UserDataSource.h"
#include "Intentra/ZerezozuEntity.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace Intentra {

// Finds the user's decisions as entities, for the system's pickers and for resolving a chosen
// decision. Every operation reads the data once; with no data each list operation answers with
// the sample decision's entity alone, whatever was asked. Keeps no state between calls.
class ZerezozuEntityQuery {
public:
    explicit ZerezozuEntityQuery(UserDataSource source = readAppGroupUserData);

    // The decisions whose id is among `identifiers`, in the decisions' stored order (not the
    // order asked for), each once; identifiers that name no decision are left out.
    std::vector<ZerezozuEntity> entities(const std::vector<std::string> &identifiers) const;
    // So that entities({"A", "B"}) picks the identifiers and not the search text.
    std::vector<ZerezozuEntity> entities(std::initializer_list<std::string> identifiers) const;
    // The decisions whose name or any option's name contains `matching`, ignoring case and
    // diacritics, in the user's own order; an empty text gives every decision.
    std::vector<ZerezozuEntity> entities(const std::string &matching) const;
    // Every decision in the user's own order (the rank keys).
    std::vector<ZerezozuEntity> suggestedEntities() const;
    std::vector<ZerezozuEntity> allEntities() const;
    // The decision selected in the app; the sample decision when nothing is selected, the
    // selection names no stored decision, or there is no data. Never the first decision in its
    // place, and never empty.
    ZerezozuEntity defaultResult() const;

private:
    template<class Query>
    std::vector<ZerezozuEntity> listOrSample(Query query) const;

    UserDataSource m_source;
};

} // namespace Intentra
