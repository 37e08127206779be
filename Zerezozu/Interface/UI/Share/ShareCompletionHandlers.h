#pragma once

#include "Zerezozu/Interface/UI/Share/ShareItem.h"

// What the user is told when a share ends.
namespace ShareCompletionHandlers {

// A decision: a toast for the gallery submission and for the copy activities, the error alert
// for a share that failed.
void zerezozu(const ShareCompletion &completion);
// A URL: the copy toast, and the toast of a link that no program of the desktop took when
// "Open" found none; other failures stay silent.
void url(const ShareCompletion &completion);

} // namespace ShareCompletionHandlers
