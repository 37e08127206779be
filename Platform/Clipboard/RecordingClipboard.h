#pragma once

#include "Platform/Clipboard/Clipboard.h"
#include "ZerezozuCore/ServiceSlot.h"

#include <vector>

namespace Platform {

// A pasteboard for tests: remembers every text put on it, in order, and answers the last one.
// Installs itself for its lifetime and puts the previous pasteboard back when destroyed.
class RecordingClipboard final : public Clipboard {
public:
    RecordingClipboard();
    ~RecordingClipboard() override;

    void setString(const QString &text) override;
    std::optional<QString> string() const override;

    const std::vector<QString> &written() const { return m_written; }

private:
    std::vector<QString> m_written;
    // Last, so that it ends first: nothing reaches the fake once it is going.
    ZerezozuCore::ServiceSlot<Clipboard>::Installation m_installation{*this};
};

} // namespace Platform
