/*
 * Answers entity queries from one reading of the user data per call. The list operations pass
 * their query to listOrSample, which reads the data and turns the decisions found into entities;
 * defaultResult reads for itself, since a missing selection also leads it to the sample.
 */
#include "Intentra/ZerezozuEntityQuery.h"

#include "Intentra/DefaultZerezozu.h"

#include <optional>
#include <utility>

namespace Intentra {

using ZerezozuCore::UserData;
using ZerezozuCore::Zerezozu;

ZerezozuEntityQuery::ZerezozuEntityQuery(UserDataSource source)
    : m_source(std::move(source)) {}

template<class Query>
std::vector<ZerezozuEntity> ZerezozuEntityQuery::listOrSample(Query query) const {
    const std::optional<UserData> data = m_source();
    if (!data) {
        return {ZerezozuEntity(makeDefaultZerezozu())};
    }
    // Only missing data brings in the sample: a query that finds nothing in existing data gives an
    // empty list.
    return ZerezozuEntity::from(query(*data));
}

std::vector<ZerezozuEntity>
ZerezozuEntityQuery::entities(const std::vector<std::string> &identifiers) const {
    return listOrSample(
        [&identifiers](const UserData &data) { return data.decisions(identifiers); });
}

std::vector<ZerezozuEntity>
ZerezozuEntityQuery::entities(std::initializer_list<std::string> identifiers) const {
    // Naming the vector type picks the other overload; passing the list on as it is would call
    // this one again.
    return entities(std::vector<std::string>(identifiers));
}

std::vector<ZerezozuEntity> ZerezozuEntityQuery::entities(const std::string &matching) const {
    return listOrSample([&matching](const UserData &data) {
        return data.decisions(std::nullopt, matching, std::nullopt);
    });
}

std::vector<ZerezozuEntity> ZerezozuEntityQuery::suggestedEntities() const {
    return listOrSample([](const UserData &data) {
        return data.decisions(std::nullopt, std::nullopt, std::nullopt);
    });
}

std::vector<ZerezozuEntity> ZerezozuEntityQuery::allEntities() const {
    return suggestedEntities();
}

ZerezozuEntity ZerezozuEntityQuery::defaultResult() const {
    const std::optional<UserData> data = m_source();
    std::optional<Zerezozu> selected = data ? data->keyZerezozu() : std::nullopt;
    return ZerezozuEntity(selected ? *selected : makeDefaultZerezozu());
}

} // namespace Intentra
