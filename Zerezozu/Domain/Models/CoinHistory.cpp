/*
 * Builds a coin flip record in two ways: a fresh one gets a new id and the present time, while
 * `restored` keeps all the given attributes, id and dates included.
 */
#include "Zerezozu/Domain/Models/CoinHistory.h"

#include "ZerezozuCore/Uuid.h"

#include <utility>

// The two dates come from separate clock readings, so they need not be exactly equal.
CoinHistory::CoinHistory(CoinType coinType, CoinSide result)
    : m_attributes{.id = ZerezozuCore::makeUuidString(),
                   .createdAt = ZerezozuCore::Date::now(),
                   .updatedAt = ZerezozuCore::Date::now(),
                   .coinType = coinType,
                   .result = result} {}

CoinHistory::CoinHistory(Restoring, Attributes attributes)
    : m_attributes(std::move(attributes)) {}

CoinHistory CoinHistory::restored(Attributes attributes) {
    return CoinHistory(Restoring{}, std::move(attributes));
}

QString CoinHistory::description() const {
    return localizedName(m_attributes.result);
}
