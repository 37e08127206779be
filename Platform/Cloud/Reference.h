#pragma once

#include "Platform/Cloud/RecordID.h"

namespace Platform::Cloud {

// A field value that points at another record of the same database.
struct Reference {
    // What deleting the target does to the record holding the reference.
    enum class Action {
        none,       // nothing: the reference is left dangling
        deleteSelf, // the holding record is deleted too
    };

    RecordID recordID;
    Action action = Action::none;

    friend bool operator==(const Reference &, const Reference &) = default;
};

} // namespace Platform::Cloud
