#pragma once

#include "Platform/UrlOpener/UrlOpener.h"

namespace Platform {

// Hands web addresses to the desktop's browser and mail links to its mail handler (xdg-open,
// given the link as its one argument).
class DesktopUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl &url) override;
    bool openMailLink(const QUrl &url) override;
};

} // namespace Platform
