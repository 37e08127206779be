#pragma once

#include <QCoro/QCoroTask>
#include <QUrl>
#include <chrono>
#include <memory>

namespace Platform::ShareSheet {

// Hands a link or a local file to the program of the desktop that takes it: the browser for web
// addresses, the default program for a file, the registered handler of another scheme (a
// messenger's "tg:" or "sms:"). Only what the app itself made is given to it. Main thread; the
// main thread never waits on the desktop.
class ExternalOpener {
public:
    ExternalOpener() = default;
    ExternalOpener(const ExternalOpener &) = delete;
    ExternalOpener &operator=(const ExternalOpener &) = delete;
    virtual ~ExternalOpener();

    // Whether some program takes the URL: a web address with a host, an existing local file, or
    // a scheme the desktop has a handler for.
    virtual bool canOpen(const QUrl &url) const = 0;
    // False when nothing takes it: no program for it, or the desktop's opener said so.
    virtual QCoro::Task<bool> open(QUrl url) = 0;
};

// The process-wide opener: the installed one (the app container's, a recording one in tests),
// else the live one.
ExternalOpener &externalOpener();
std::shared_ptr<ExternalOpener> liveExternalOpener();

// The desktop's: xdg-open, with the scheme handlers xdg-mime knows of.
class DesktopExternalOpener final : public ExternalOpener {
public:
    // `patience`: how long xdg-open may run before it counts as having handed the item over.
    explicit DesktopExternalOpener(std::chrono::milliseconds patience = std::chrono::seconds(3));

    bool canOpen(const QUrl &url) const override;
    QCoro::Task<bool> open(QUrl url) override;

    // Whether the desktop has a handler for the scheme (xdg-mime names one); false without
    // xdg-utils.
    static bool hasSchemeHandler(const QString &scheme);

private:
    std::chrono::milliseconds m_patience;
};

} // namespace Platform::ShareSheet
