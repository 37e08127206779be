#pragma once

#include "ZerezozuCore/SortType.h"

#include <QString>

// The localised name of a sort order, as the list's sort menu shows it. The direction plays no
// part: newest first and oldest first have the same name.
QString title(const ZerezozuCore::SortType &sortType);
