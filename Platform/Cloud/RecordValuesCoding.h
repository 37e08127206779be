#pragma once

#include "Platform/Cloud/RecordValues.h"

#include <optional>
#include <string>

namespace Platform::Cloud {

// How the database stores a record's values: one JSON object per set of values, each key an
// object of the value's kind and the value ({"name": {"string": "Lunch"}}), so that a value
// reads back as exactly the kind it was written as.
std::string encodeRecordValues(const RecordValues &values);
// None when the text is not such an object; keys of an unknown kind are left out.
std::optional<RecordValues> decodeRecordValues(const std::string &text);

} // namespace Platform::Cloud
