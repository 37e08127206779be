// A link handed to the app from outside: what the app asks of it before opening anything.

#include "Zerezozu/Domain/Store/URL+Zerezozu.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    for (const QUrl &url : {QUrl(text), QUrl(text, QUrl::StrictMode)}) {
        if (URL::isZerezozuLink(url)) {
            (void)URL::zerezozuID(url);
            (void)URL::zerezozuRegion(url);
        }
        (void)URL::isZerezozuFile(url);
        // What the log keeps of a link.
        (void)url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo |
                           QUrl::FullyEncoded);
    }
    return 0;
}
