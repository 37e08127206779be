#include "Zerezozu/Domain/Services/NetworkError.h"

#include <QtGlobal>

NetworkError::NetworkError(Kind kind, QString detail)
    : std::runtime_error(localizedDescription(kind).toStdString())
    , m_kind(kind)
    , m_detail(std::move(detail)) {}

QString NetworkError::localizedDescription(Kind kind) {
    switch (kind) {
    case Kind::cannotConnect:
        //% "Could not connect to the server."
        return qtTrId("network_error_cannot_connect");
    case Kind::timedOut:
        //% "The request timed out."
        return qtTrId("network_error_timed_out");
    case Kind::secureConnectionFailed:
        //% "A secure connection to the server cannot be made."
        return qtTrId("network_error_secure_connection_failed");
    case Kind::cancelled:
        //% "The request was cancelled."
        return qtTrId("network_error_cancelled");
    case Kind::other:
        break;
    }
    //% "The network connection failed."
    return qtTrId("network_error_other");
}
