#pragma once

#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/Zerezozu.h"

#include <string>
#include <string_view>
#include <vector>

namespace Intentra {

// A decision as the system's shortcuts see it: its id and its name, nothing else (no icon,
// options, weights, tags or dates). Answers are written as {"id": ..., "name": ...}.
class ZerezozuEntity {
public:
    static constexpr std::string_view typeName = "ZerezozuEntity";

    explicit ZerezozuEntity(const ZerezozuCore::Zerezozu &zerezozu);
    ZerezozuEntity(std::string id, std::string name);

    // One entity per decision, in the decisions' order.
    static std::vector<ZerezozuEntity> from(const std::vector<ZerezozuCore::Zerezozu> &list);

    // The decision's id; what identifies the entity.
    const std::string &id() const { return m_id; }
    // The decision's own name.
    const std::string &name() const { return m_name; }

    friend bool operator==(const ZerezozuEntity &, const ZerezozuEntity &) = default;

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;

private:
    std::string m_id;
    std::string m_name;
};

} // namespace Intentra
