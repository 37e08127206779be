/*
 * Names a tag for display and carries its fields to and from a cloud record. merge and write use
 * the same key constants, so what one stores the other finds; both leave the id alone.
 */
#include "Zerezozu/Domain/Extensions/Tag+Utils.h"

#include <string>
#include <utility>

using Platform::Cloud::RecordValue;
using ZerezozuCore::Date;
using ZerezozuCore::Tag;

QString displayName(const Tag &tag) {
    // The id decides, not the name, so an ordinary tag that happens to be named "All" still shows
    // as "#All".
    if (tag.id() == Tag::allID) {
        //% "All"
        return qtTrId("tag_all");
    }
    return QStringLiteral("#") + QString::fromStdString(tag.name());
}

void merge(Tag &tag, const Platform::Cloud::Record &from) {
    const Platform::Cloud::RecordValues &values = from.encryptedValues();
    // Each key is looked up on its own, so a partial record updates just the fields it carries.
    if (auto name = values.get<std::string>(TagRecordKey::name)) {
        tag.setName(std::move(*name));
    }
    if (auto color = values.get<std::string>(TagRecordKey::color)) {
        tag.setColor(std::move(*color));
    }
    if (const auto createdAt = values.get<Date>(TagRecordKey::createdAt)) {
        tag.setCreatedAt(*createdAt);
    }
    if (const auto updatedAt = values.get<Date>(TagRecordKey::updatedAt)) {
        tag.setUpdatedAt(*updatedAt);
    }
    if (auto rank = values.get<std::string>(TagRecordKey::rank)) {
        tag.setRank(std::move(*rank));
    }
}

void write(const Tag &tag, Platform::Cloud::Record &to) {
    Platform::Cloud::RecordValues &values = to.encryptedValues();
    values.set(std::string(TagRecordKey::name), RecordValue(tag.name()));
    values.set(std::string(TagRecordKey::color), tag.color());
    values.set(std::string(TagRecordKey::createdAt), tag.createdAt());
    values.set(std::string(TagRecordKey::updatedAt), tag.updatedAt());
    values.set(std::string(TagRecordKey::rank), tag.rank());
}
