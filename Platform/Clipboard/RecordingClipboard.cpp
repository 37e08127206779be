#include "Platform/Clipboard/RecordingClipboard.h"

namespace Platform {

RecordingClipboard::RecordingClipboard()
    : m_previous(setClipboard(this)) {}

RecordingClipboard::~RecordingClipboard() {
    setClipboard(m_previous);
}

void RecordingClipboard::setString(const QString &text) {
    m_written.push_back(text);
}

std::optional<QString> RecordingClipboard::string() const {
    if (m_written.empty()) {
        return std::nullopt;
    }
    return m_written.back();
}

} // namespace Platform
