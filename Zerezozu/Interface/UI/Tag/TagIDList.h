#pragma once

#include "ZerezozuCore/UserData.h"

#include <QStringList>
#include <set>
#include <string>
#include <vector>

// The ids of the tags a user chose, as a set, turned into the tag list a decision stores.
// The set has no order of its own, so the list follows the user's tag order (rank order), and
// ids that name no stored tag are dropped: a tag deleted while the chooser was open must not
// come back onto the decision that is saved with the result.
//
// Used by everyone who stores the tag chooser's result on a decision (the decision list and the
// editor), so that both write the same list for the same choice.
std::vector<std::string> tagIDList(const std::set<std::string> &selectedTagIDs,
                                   const ZerezozuCore::UserData &userData);

// The same for the chooser's result as QML hands it over; duplicates count once.
std::vector<std::string> tagIDList(const QStringList &selectedTagIDs,
                                   const ZerezozuCore::UserData &userData);
