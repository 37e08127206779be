#pragma once

#include "Platform/Cloud/Record.h"
#include "ZerezozuCore/Tag.h"

#include <QString>
#include <string_view>

// The keys of a tag's cloud record. All of them are encrypted values; the id travels as the
// record's name only.
namespace TagRecordKey {
inline constexpr std::string_view name = "name";
inline constexpr std::string_view color = "color";
inline constexpr std::string_view createdAt = "createdAt";
inline constexpr std::string_view updatedAt = "updatedAt";
inline constexpr std::string_view rank = "rank";
} // namespace TagRecordKey

// The tag as lists and pickers show it: the localised "all" for the pseudo-tag that stands for
// every decision, otherwise "#" and the name as it is (no space, no trimming).
QString displayName(const ZerezozuCore::Tag &tag);

// Takes the tag's fields from the record's encrypted values. A key that is absent or holds a
// value of another kind leaves its field as it is: nothing is cleared, so a tag keeps its colour
// and dates when the record lacks them. The id and the record data are not touched.
void merge(ZerezozuCore::Tag &tag, const Platform::Cloud::Record &from);

// Writes the tag's fields into the record's encrypted values; a field that is not set removes
// its key, so a cleared field travels as a missing key. Changes nothing else of the record.
void write(const ZerezozuCore::Tag &tag, Platform::Cloud::Record &to);
