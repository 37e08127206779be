#pragma once

#include <functional>

// Whether the app has a window that a provider's sheet can be shown over: a visible top-level
// window, unless a test says otherwise. Main thread.
namespace PresentationAnchor {

bool isAvailable();
// Replaces the answer (none: the windows decide again).
void setProvider(std::function<bool()> provider);

} // namespace PresentationAnchor
