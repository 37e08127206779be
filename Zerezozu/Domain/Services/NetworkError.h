#pragma once

#include <QString>
#include <stdexcept>
#include <string>

// A request that got no HTTP answer: the server could not be reached, the time-out passed, the
// connection's security failed, or the request was cancelled. It is what the transport reports,
// never a backend code, so callers tell it apart from a ZerezozuError. Its description is the
// text a user reads.
class NetworkError : public std::runtime_error {
public:
    enum class Kind {
        cannotConnect,
        timedOut,
        secureConnectionFailed,
        cancelled,
        other,
    };

    // `detail` is the transport's own text, for the log.
    NetworkError(Kind kind, QString detail);

    Kind kind() const { return m_kind; }
    const QString &detail() const { return m_detail; }

    // The user's text of a kind, in the current language.
    static QString localizedDescription(Kind kind);

private:
    Kind m_kind;
    QString m_detail;
};
