#pragma once

#include <QString>
#include <QUrl>

// Sign-in codes, tokens and session ids never reach the log: these give the text with their
// values replaced by "<redacted>".
namespace Redaction {

// Whether a query item or field of this name carries a secret ("code", "auth_code", "id_token",
// "access_token", "refresh_token", "session_id", "token").
bool isSecretName(const QString &name);

// The URL's text with the values of its secret query items redacted.
QString redactedURL(const QUrl &url);

} // namespace Redaction
