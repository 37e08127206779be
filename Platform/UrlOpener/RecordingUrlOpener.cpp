#include "Platform/UrlOpener/RecordingUrlOpener.h"

namespace Platform {

RecordingUrlOpener::RecordingUrlOpener() = default;

RecordingUrlOpener::~RecordingUrlOpener() = default;

QCoro::Task<bool> RecordingUrlOpener::open(QUrl url) {
    m_requested.append(url);
    if (!isOpenable(url) || !m_hasBrowser) {
        co_return false;
    }
    m_opened.append(url);
    co_return true;
}

QCoro::Task<bool> RecordingUrlOpener::openMailLink(QUrl url) {
    m_requested.append(url);
    if (!isMailLink(url) || !m_hasMailHandler) {
        co_return false;
    }
    m_mailLinks.append(url);
    co_return true;
}

} // namespace Platform
