#pragma once

#include "ZerezozuCore/Zerezozu.h"

namespace Intentra {

// The sample decision that answers wherever no stored decision can: no data in the app group,
// an id that names no decision, nothing selected in the app. Built anew on every call, so it
// has a new id (and new option ids) each time: six enabled options of weight 1, named, like the
// decision itself and its icon, in the current locale's language. Dates are the instant of the
// build, the language is the current locale's language tag; nothing else is set.
ZerezozuCore::Zerezozu makeDefaultZerezozu();

} // namespace Intentra
