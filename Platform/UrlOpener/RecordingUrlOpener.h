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

    bool open(const QUrl &url) override;

    // Every address asked for, refused ones included.
    const QList<QUrl> &requested() const { return m_requested; }
    // The addresses that would have reached the desktop.
    const QList<QUrl> &opened() const { return m_opened; }

private:
    QList<QUrl> m_requested;
    QList<QUrl> m_opened;
    // Last, so that it ends first: nothing reaches the fake once it is going.
    ZerezozuCore::ServiceSlot<UrlOpener>::Installation m_installation{*this};
};

} // namespace Platform
