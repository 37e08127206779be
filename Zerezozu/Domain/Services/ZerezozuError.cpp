/*
 * Gives backend errors their wire texts, log names and user texts, and reads and writes them as
 * JSON. One table holds both names of each code, and the lookups in either direction scan it.
 * Decoding goes through the JsonCoding specialization at the end, which uses the same table, so a
 * code is added in one place for JSON and logs and in errorDescription() for the user's text.
 */
#include "Zerezozu/Domain/Services/ZerezozuError.h"

#include <QtGlobal>
#include <array>
#include <utility>

namespace {

// Ties a code to its two spellings: rawValue is the text in JSON, caseName the one in log lines.
struct CodeNames {
    ZerezozuError::ErrorCode code;
    std::string_view rawValue;
    std::string_view caseName;
};

using Code = ZerezozuError::ErrorCode;

// The size must equal the number of rows: a larger one would leave blank rows at the end with
// empty names. The row of unknown has to stay at index 1, which namesOf falls back on.
constexpr std::array<CodeNames, 13> codeNames{{
    {Code::invalidURL, "INVALID_URL", "invalidURL"},
    {Code::unknown, "UNKNOWN", "unknown"},
    {Code::internalError, "INTERNAL_ERROR", "internalError"},
    {Code::badRequest, "BAD_REQUEST", "badRequest"},
    {Code::unauthorized, "UNAUTHORIZED", "unauthorized"},
    {Code::forbidden, "FORBIDDEN", "forbidden"},
    {Code::notFound, "NOT_FOUND", "notFound"},
    {Code::contentViolation, "CONTENT_VIOLATION", "contentViolation"},
    {Code::permissionDenied, "PERMISSION_DENIED", "permissionDenied"},
    {Code::authAlreadyBound, "AUTH_ALREADY_BOUND", "authAlreadyBound"},
    {Code::authCannotUnboundLast, "AUTH_CANNOT_UNBOUND_LAST", "authCannotUnboundLast"},
    {Code::clientError, "CLIENT_ERROR", "clientError"},
    {Code::appUpdateRequired, "APP_UPDATE_REQUIRED", "appUpdateRequired"},
}};

const CodeNames &namesOf(Code code) {
    for (const CodeNames &names : codeNames) {
        if (names.code == code) {
            return names;
        }
    }
    return codeNames[1]; // unreachable: every code is in the table
}

} // namespace

// errorDescription() reads m_code and m_message, so m_description must be declared after both. Its
// text is fixed here, in the language in force when the error is made.
ZerezozuError::ZerezozuError(ErrorCode code, std::string message)
    : m_code(code)
    , m_message(std::move(message))
    , m_description(errorDescription().toStdString()) {}

std::string_view ZerezozuError::rawValue(ErrorCode code) {
    return namesOf(code).rawValue;
}

// The match is exact: "NOT_FOUND" gives notFound, while "not_found" gives none.
std::optional<ZerezozuError::ErrorCode> ZerezozuError::codeFromRawValue(std::string_view rawValue) {
    for (const CodeNames &names : codeNames) {
        if (names.rawValue == rawValue) {
            return names.code;
        }
    }
    return std::nullopt;
}

std::string_view ZerezozuError::caseName(ErrorCode code) {
    return namesOf(code).caseName;
}

// Carries the server's message for every code, including those whose user text hides it, for
// example "ZerezozuError (code: notFound message: no such id)".
std::string ZerezozuError::logDescription() const {
    return "ZerezozuError (code: " + std::string(caseName(m_code)) + " message: " + m_message + ")";
}

// The switch names every code and has no default, so the compiler can warn when a new one is not
// handled.
QString ZerezozuError::errorDescription() const {
    switch (m_code) {
    case ErrorCode::unauthorized:
        //% "Your sign-in has expired. Please sign in again."
        return qtTrId("error_unauthorized");
    // The one case that shows the server's message to the user, after the translated text and a
    // colon.
    case ErrorCode::contentViolation:
        //% "The content does not meet our community guidelines"
        return qtTrId("error_content_violation") + QStringLiteral(": ") +
               QString::fromStdString(m_message);
    case ErrorCode::authAlreadyBound:
        //% "This sign-in method is already linked to another account."
        return qtTrId("error_auth_already_bound");
    case ErrorCode::authCannotUnboundLast:
        //% "You cannot unlink your only sign-in method."
        return qtTrId("error_auth_cannot_unbound_last");
    case ErrorCode::appUpdateRequired:
        //% "Please update Wheelwise to the latest version to continue."
        return qtTrId("error_app_update_required");
    case ErrorCode::invalidURL:
    case ErrorCode::unknown:
    case ErrorCode::internalError:
    case ErrorCode::badRequest:
    case ErrorCode::forbidden:
    case ErrorCode::notFound:
    case ErrorCode::permissionDenied:
    case ErrorCode::clientError:
        break;
    }
    // The server's message of these codes is meant for the log, not for the user.
    //% "Something went wrong. Please try again later."
    return qtTrId("error_general");
}

ZerezozuCore::Json ZerezozuError::encode(const ZerezozuCore::JsonEncoder &encoder) const {
    return ZerezozuCore::JsonObjectWriter(encoder)
        .encode("code", m_code)
        .encode("message", m_message)
        .take();
}

// The description is not part of the JSON; the constructor builds it again from the code and
// message. The code is read first, so an unknown one fails before the message is looked at.
ZerezozuError ZerezozuError::decode(const ZerezozuCore::JsonValue &value) {
    const ZerezozuCore::JsonObject object = value.object();
    auto code = object.decode<ErrorCode>("code");
    auto message = object.decode<std::string>("message");
    return ZerezozuError(code, std::move(message));
}

namespace ZerezozuCore {

Json JsonCoding<ZerezozuError::ErrorCode>::encode(ZerezozuError::ErrorCode code,
                                                  const JsonEncoder &) {
    return std::string(ZerezozuError::rawValue(code));
}

// A text outside the table fails the decoding and is not turned into unknown, which stands for the
// literal "UNKNOWN". throwDataCorrupted must not return, because code is dereferenced right after
// the check.
ZerezozuError::ErrorCode JsonCoding<ZerezozuError::ErrorCode>::decode(const JsonValue &value) {
    const auto rawValue = value.decode<std::string>();
    const auto code = ZerezozuError::codeFromRawValue(rawValue);
    if (!code) {
        value.throwDataCorrupted("Cannot initialize ErrorCode from invalid String value " +
                                 rawValue);
    }
    return *code;
}

} // namespace ZerezozuCore
