#pragma once

#include "Platform/ShareSheet/ExternalOpener.h"
#include "ZerezozuCore/ServiceSlot.h"

#include <QList>
#include <QSet>
#include <QString>

namespace Platform::ShareSheet {

// An opener for tests: opens nothing, remembers what it was asked for, and takes only web
// addresses, existing files and the schemes it is told have a handler. Installs itself for its
// lifetime and puts the previous opener back when destroyed.
class RecordingExternalOpener final : public ExternalOpener {
public:
    explicit RecordingExternalOpener(QSet<QString> handledSchemes = {});
    ~RecordingExternalOpener() override;

    bool canOpen(const QUrl &url) const override;
    // Answers at once.
    QCoro::Task<bool> open(QUrl url) override;

    void setHandledSchemes(QSet<QString> schemes) { m_handledSchemes = std::move(schemes); }
    // Every URL open() was asked for, refused ones included.
    const QList<QUrl> &requested() const { return m_requested; }
    // The URLs that would have reached a program.
    const QList<QUrl> &opened() const { return m_opened; }

private:
    QSet<QString> m_handledSchemes;
    QList<QUrl> m_requested;
    QList<QUrl> m_opened;
    // Last, so that it ends first: nothing reaches the fake once it is going.
    ZerezozuCore::ServiceSlot<ExternalOpener>::Installation m_installation{*this};
};

} // namespace Platform::ShareSheet
