#pragma once

#include "Zerezozu/Domain/Models/CoinSide.h"
#include "Zerezozu/Domain/Models/CoinType.h"
#include "ZerezozuCore/Date.h"

#include <QString>
#include <cstddef>
#include <functional>
#include <string>

// One coin flip: the design in use and the side that came up. Never changed after it is stored.
class CoinHistory {
public:
    struct Attributes {
        std::string id{};
        ZerezozuCore::Date createdAt{};
        ZerezozuCore::Date updatedAt{};
        CoinType coinType = CoinType::panda;
        CoinSide result = CoinSide::heads;
    };

    // A new record: a new id, created and updated now.
    CoinHistory(CoinType coinType, CoinSide result);
    static CoinHistory restored(Attributes attributes);

    const std::string &id() const { return m_attributes.id; }
    ZerezozuCore::Date createdAt() const { return m_attributes.createdAt; }
    ZerezozuCore::Date updatedAt() const { return m_attributes.updatedAt; }
    CoinType coinType() const { return m_attributes.coinType; }
    CoinSide result() const { return m_attributes.result; }

    // The side's name in the language current when it is read; the record keeps the side.
    QString description() const;

    friend bool operator==(const CoinHistory &a, const CoinHistory &b) { return a.id() == b.id(); }

private:
    struct Restoring {};
    CoinHistory(Restoring, Attributes attributes);

    Attributes m_attributes;
};

template<>
struct std::hash<CoinHistory> {
    std::size_t operator()(const CoinHistory &history) const noexcept {
        return std::hash<std::string>{}(history.id());
    }
};
