#pragma once

#include "Platform/UrlOpener/UrlOpener.h"

namespace Platform {

// Hands web addresses to the desktop's browser.
class DesktopUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl &url) override;
};

} // namespace Platform
