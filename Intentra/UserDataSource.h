#pragma once

#include "ZerezozuCore/UserData.h"

#include <functional>
#include <optional>
#include <string>

namespace Intentra {

// Where an operation gets the user's data: asked once per operation, so every answer works on
// one snapshot and sees what the app wrote last. None means there is no usable data, which is
// no error: the sample decision answers instead.
using UserDataSource = std::function<std::optional<ZerezozuCore::UserData>()>;

// The copy the app mirrors into the app group, read and decoded afresh through
// UserData::sharedInGroup(). When the group's container does not exist there is nothing to
// read, and it is left alone: opening the suite would create its folders, and the extension
// never writes.
std::optional<ZerezozuCore::UserData> readAppGroupUserData();

// Where a decide gets its one decision: what getZerezozu(id) gives on the user data, or none
// when there is none (or no data).
using DecisionSource =
    std::function<std::optional<ZerezozuCore::Zerezozu>(const std::optional<std::string> &id)>;

// The decision of the app group's copy, answered exactly as readAppGroupUserData() followed by
// getZerezozu(id) would, without building the rest of the user data; with the index the app
// writes beside it, without decoding any other decision.
std::optional<ZerezozuCore::Zerezozu> readAppGroupDecision(const std::optional<std::string> &id);

// The decision `source` gives.
DecisionSource decisionsOf(UserDataSource source);

} // namespace Intentra
