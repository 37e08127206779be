#include "Platform/UrlOpener/RecordingUrlOpener.h"

namespace Platform {

RecordingUrlOpener::RecordingUrlOpener() = default;

RecordingUrlOpener::~RecordingUrlOpener() = default;

bool RecordingUrlOpener::open(const QUrl &url) {
    m_requested.append(url);
    if (!isOpenable(url)) {
        return false;
    }
    m_opened.append(url);
    return true;
}

bool RecordingUrlOpener::openMailLink(const QUrl &url) {
    m_requested.append(url);
    if (!isMailLink(url) || !m_hasMailHandler) {
        return false;
    }
    m_mailLinks.append(url);
    return true;
}

} // namespace Platform
