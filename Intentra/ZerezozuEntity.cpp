/*
 * Cuts decisions down to the pair of id and name that is handed out, and writes that pair as JSON.
 */
#include "Intentra/ZerezozuEntity.h"

#include <utility>

namespace Intentra {

ZerezozuEntity::ZerezozuEntity(const ZerezozuCore::Zerezozu &zerezozu)
    : m_id(zerezozu.id())
    , m_name(zerezozu.name()) {}

ZerezozuEntity::ZerezozuEntity(std::string id, std::string name)
    : m_id(std::move(id))
    , m_name(std::move(name)) {}

std::vector<ZerezozuEntity> ZerezozuEntity::from(const std::vector<ZerezozuCore::Zerezozu> &list) {
    std::vector<ZerezozuEntity> entities;
    entities.reserve(list.size());
    for (const ZerezozuCore::Zerezozu &zerezozu : list) {
        // The constructor from a decision is explicit; emplace_back calls it directly, where
        // push_back of a decision would not compile.
        entities.emplace_back(zerezozu);
    }
    return entities;
}

ZerezozuCore::Json ZerezozuEntity::encode(const ZerezozuCore::JsonEncoder &encoder) const {
    return ZerezozuCore::JsonObjectWriter(encoder).encode("id", m_id).encode("name", m_name).take();
}

} // namespace Intentra
