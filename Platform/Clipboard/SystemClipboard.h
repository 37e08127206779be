#pragma once

#include "Platform/Clipboard/Clipboard.h"

namespace Platform {

// The desktop's clipboard through Qt. Needs a QGuiApplication; without one it holds nothing
// and ignores writes, so code that copies keeps working in programs without a display.
class SystemClipboard final : public Clipboard {
public:
    void setString(const QString &text) override;
    std::optional<QString> string() const override;
};

} // namespace Platform
