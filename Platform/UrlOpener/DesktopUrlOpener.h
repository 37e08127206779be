#pragma once

#include "Platform/UrlOpener/UrlOpener.h"

#include <QString>
#include <chrono>

namespace Platform {

// Hands web addresses to the desktop's browser and mail links to its mail handler (xdg-open,
// given the link as its one argument), and tells whether one took it.
class DesktopUrlOpener final : public UrlOpener {
public:
    // How long xdg-open may run before it counts as having handed the link over.
    static constexpr std::chrono::milliseconds defaultPatience{3000};

    explicit DesktopUrlOpener(std::chrono::milliseconds patience = defaultPatience);

    QCoro::Task<bool> open(QUrl url) override;
    QCoro::Task<bool> openMailLink(QUrl url) override;

    // Starts xdg-open with `target` (a link, or a local file's path) as its one argument and
    // waits for its verdict while the main loop runs on. True when it ended with status 0, or
    // is still at work after `patience`: on a desktop without a session helper it runs the
    // handler in its own foreground, for as long as the handler runs, and is left to it. False
    // when there is no xdg-open, it did not start, or it ended otherwise (no handler for the
    // link's scheme is status 3 or 4).
    static QCoro::Task<bool> handToXdgOpen(QString target, std::chrono::milliseconds patience);

private:
    std::chrono::milliseconds m_patience;
};

} // namespace Platform
