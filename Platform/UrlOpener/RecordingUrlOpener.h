#pragma once

#include "Platform/UrlOpener/UrlOpener.h"
#include "ZerezozuCore/ServiceSlot.h"

#include <QList>

namespace Platform {

// An opener for tests: remembers every address it was asked to open and refuses what the real
// opener refuses. Installs itself for its lifetime and puts the previous opener back when
// destroyed.
class RecordingUrlOpener final : public UrlOpener {
public:
    RecordingUrlOpener();
    ~RecordingUrlOpener() override;

    // Both answer at once.
    QCoro::Task<bool> open(QUrl url) override;
    QCoro::Task<bool> openMailLink(QUrl url) override;

    // Every address asked for, refused ones and mail links included.
    const QList<QUrl> &requested() const { return m_requested; }
    // The web addresses that would have reached the desktop.
    const QList<QUrl> &opened() const { return m_opened; }
    // The mail links that would have reached the desktop's mail handler.
    const QList<QUrl> &mailLinks() const { return m_mailLinks; }
    // Stands for a desktop without a mail handler: mail links then fail after the checks.
    void setHasMailHandler(bool hasHandler) { m_hasMailHandler = hasHandler; }
    // Stands for a desktop without a browser: web addresses then fail after the checks.
    void setHasBrowser(bool hasBrowser) { m_hasBrowser = hasBrowser; }

private:
    QList<QUrl> m_requested;
    QList<QUrl> m_opened;
    QList<QUrl> m_mailLinks;
    bool m_hasMailHandler = true;
    bool m_hasBrowser = true;
    // Last, so that it ends first: nothing reaches the fake once it is going.
    ZerezozuCore::ServiceSlot<UrlOpener>::Installation m_installation{*this};
};

} // namespace Platform
