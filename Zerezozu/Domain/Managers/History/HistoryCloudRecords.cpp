/*
 * Translates history records into cloud records and back. On the way out, a record is handed over
 * directly or looked up by id through the context, and each typed overload starts from made() and
 * adds its own fields. On the way in, add() picks the model by record type and appends it to the
 * kind of batch that HistoryContext::applyCloudChanges takes. The two directions are tied together
 * only by the field names and raw values, so a key changed in one must change in the other.
 */
#include "Zerezozu/Domain/Managers/History/HistoryCloudRecords.h"

#include "Zerezozu/Domain/Utilities/Log.h"

#include <utility>

using Platform::Cloud::Record;
using Platform::Cloud::RecordValue;
using Platform::Cloud::RecordValues;
using ZerezozuCore::Date;

namespace HistoryCloudRecords {

namespace {

// The common start of the three typed overloads. The id becomes the record name, so uploading the
// same history record again addresses the same cloud record.
Record made(std::string_view recordType, const std::string &id, Date createdAt, Date updatedAt) {
    Record record{std::string(recordType), recordID(id)};
    record.encryptedValues().set("createdAt", RecordValue(createdAt));
    record.encryptedValues().set("updatedAt", RecordValue(updatedAt));
    return record;
}

std::string text(const RecordValues &values, std::string_view key) {
    return values.get<std::string>(key).value_or(std::string());
}

Date date(const RecordValues &values, std::string_view key) {
    return values.get<Date>(key).value_or(Date::now());
}

} // namespace

Platform::Cloud::RecordZoneID zoneID() {
    return Platform::Cloud::RecordZoneID{std::string(zoneName)};
}

Platform::Cloud::RecordID recordID(const std::string &id) {
    return Platform::Cloud::RecordID{id, zoneID()};
}

Record record(const WheelHistory &history) {
    Record record = made("WheelHistory", history.id(), history.createdAt(), history.updatedAt());
    RecordValues &values = record.encryptedValues();
    values.set("zerezozuID", RecordValue(history.zerezozuID()));
    values.set("result", RecordValue(history.result()));
    // Handed over as an optional, unlike the other fields, so that having no icon stays distinct
    // from an empty text. add() reads it back without text() for the same reason.
    values.set("icon", history.icon());
    values.set("zerezozuName", RecordValue(history.zerezozuName()));
    return record;
}

Record record(const NumberHistory &history) {
    Record record = made("NumberHistory", history.id(), history.createdAt(), history.updatedAt());
    record.encryptedValues().set("result", RecordValue(history.result()));
    return record;
}

Record record(const CoinHistory &history) {
    Record record = made("CoinHistory", history.id(), history.createdAt(), history.updatedAt());
    RecordValues &values = record.encryptedValues();
    // Both enums travel as their raw texts, which add() parses again with coinTypeFromRawValue and
    // coinSideFromRawValue.
    values.set("coinType", RecordValue(std::string(rawValue(history.coinType()))));
    values.set("result", RecordValue(std::string(rawValue(history.result()))));
    return record;
}

// An id alone does not tell the type, so the three tables are asked in turn and the first hit
// wins. A coin row that the context cannot read gives none, just as a missing row does.
std::optional<Record> record(const HistoryContext &context, const std::string &id) {
    if (std::optional<WheelHistory> wheel = context.record<WheelHistory>(id)) {
        return record(*wheel);
    }
    if (std::optional<NumberHistory> number = context.record<NumberHistory>(id)) {
        return record(*number);
    }
    if (std::optional<CoinHistory> coin = context.record<CoinHistory>(id)) {
        return record(*coin);
    }
    return std::nullopt;
}

bool add(const Record &record, HistoryContext::CloudChanges &changes) {
    const RecordValues &values = record.encryptedValues();
    // The record name is the only carrier of the id; no field repeats it.
    const std::string &id = record.recordID().recordName;
    const Date createdAt = date(values, "createdAt");
    const Date updatedAt = date(values, "updatedAt");
    if (record.recordType() == "WheelHistory") {
        changes.wheelHistories.push_back(WheelHistory::restored({
            .id = id,
            .createdAt = createdAt,
            .updatedAt = updatedAt,
            .zerezozuID = text(values, "zerezozuID"),
            .result = text(values, "result"),
            .icon = values.get<std::string>("icon"),
            .zerezozuName = text(values, "zerezozuName"),
        }));
        return true;
    }
    if (record.recordType() == "NumberHistory") {
        changes.numberHistories.push_back(NumberHistory::restored({
            .id = id,
            .createdAt = createdAt,
            .updatedAt = updatedAt,
            .result = text(values, "result"),
        }));
        return true;
    }
    if (record.recordType() == "CoinHistory") {
        // A coin gets no default design or side: both texts must parse before anything is
        // appended, so a failure leaves the batch as it was.
        const std::optional<CoinType> coinType = coinTypeFromRawValue(text(values, "coinType"));
        const std::optional<CoinSide> side = coinSideFromRawValue(text(values, "result"));
        if (!coinType || !side) {
            Log::warn("Skipped a cloud coin history record with the design \"" +
                      text(values, "coinType") + "\" and the side \"" + text(values, "result") +
                      "\"");
            return false;
        }
        changes.coinHistories.push_back(CoinHistory::restored({
            .id = id,
            .createdAt = createdAt,
            .updatedAt = updatedAt,
            .coinType = *coinType,
            .result = *side,
        }));
        return true;
    }
    // A record type not handled above ends here without a log entry; the caller learns of it from
    // the result alone.
    return false;
}

} // namespace HistoryCloudRecords
