#include "Platform/Clipboard/RecordingClipboard.h"

namespace Platform {

RecordingClipboard::RecordingClipboard() = default;

RecordingClipboard::~RecordingClipboard() = default;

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
