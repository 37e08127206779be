/*
 * Builds wheel records in two ways: a new spin gets a fresh id and the current time, while a
 * restored record keeps every attribute as passed.
 */
#include "Zerezozu/Domain/Models/WheelHistory.h"

#include "ZerezozuCore/Uuid.h"

#include <utility>

WheelHistory::WheelHistory(Init init)
    // Created and updated come from two readings of the clock, as a new record's defaults do.
    : m_attributes{.id = ZerezozuCore::makeUuidString(),
                   .createdAt = ZerezozuCore::Date::now(),
                   .updatedAt = ZerezozuCore::Date::now(),
                   .zerezozuID = std::move(init.zerezozuID),
                   .result = std::move(init.result),
                   .icon = std::move(init.icon),
                   .zerezozuName = std::move(init.zerezozuName)} {}

// The private Restoring tag keeps outside code from calling this directly; the id must arrive
// unchanged, since equality and hashing rest on it.
WheelHistory::WheelHistory(Restoring, Attributes attributes)
    : m_attributes(std::move(attributes)) {}

WheelHistory WheelHistory::restored(Attributes attributes) {
    return WheelHistory(Restoring{}, std::move(attributes));
}

QString WheelHistory::description() const {
    return QString::fromStdString(m_attributes.result);
}
