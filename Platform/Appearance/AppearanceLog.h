#pragma once

#include <QLoggingCategory>

namespace Platform::Appearance {

// The layer's own diagnostics (a missing font, an unreadable desktop setting).
Q_DECLARE_LOGGING_CATEGORY(appearanceLog)

} // namespace Platform::Appearance
