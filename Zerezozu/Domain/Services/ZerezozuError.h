#pragma once

#include "Zerezozu/Domain/Utilities/LogDescribable.h"
#include "ZerezozuCore/JsonCoding.h"

#include <QString>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

// The error of the backend and of the sign-in and share flows. The server sends it as the JSON
// body of every failed reply ({"code": "UNAUTHORIZED", "message": "..."}); the client raises it
// itself where a flow fails without an answer. What the user reads depends on the code alone,
// except for a content violation, which shows the server's message too. The log describes it
// by its code's case name and its message.
class ZerezozuError : public std::exception, public Log::Describable {
public:
    // The codes the server and the client share, in declaration order.
    enum class ErrorCode {
        invalidURL,
        unknown,
        internalError,
        badRequest,
        unauthorized,
        forbidden,
        notFound,
        contentViolation,
        permissionDenied,
        authAlreadyBound,
        authCannotUnboundLast,
        clientError,
        appUpdateRequired,
    };

    static constexpr std::string_view typeName = "ZerezozuError";

    ZerezozuError(ErrorCode code, std::string message);

    ErrorCode code() const { return m_code; }
    const std::string &message() const { return m_message; }

    // The upper-case text the server sends: "UNAUTHORIZED", "AUTH_CANNOT_UNBOUND_LAST".
    static std::string_view rawValue(ErrorCode code);
    // The code of an exact raw value; none for any other text (lower case included).
    static std::optional<ErrorCode> codeFromRawValue(std::string_view rawValue);
    // The name of the case as the log writes it: "unauthorized", "contentViolation".
    static std::string_view caseName(ErrorCode code);

    // The text shown to the user, in the current language; never empty.
    QString errorDescription() const;
    // The error description, as UTF-8.
    const char *what() const noexcept override { return m_description.c_str(); }
    // "ZerezozuError (code: unauthorized message: <the message>)".
    std::string logDescription() const override;

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
    // Needs both keys and a known code.
    static ZerezozuError decode(const ZerezozuCore::JsonValue &value);

    friend bool operator==(const ZerezozuError &a, const ZerezozuError &b) {
        return a.m_code == b.m_code && a.m_message == b.m_message;
    }

private:
    ErrorCode m_code;
    std::string m_message;
    std::string m_description;
};

namespace ZerezozuCore {

template<>
struct JsonTypeName<ZerezozuError::ErrorCode> {
    static std::string name() { return "ErrorCode"; }
};

// A code is written as its raw value; an unknown raw value does not read.
template<>
struct JsonCoding<ZerezozuError::ErrorCode> {
    static Json encode(ZerezozuError::ErrorCode code, const JsonEncoder &encoder);
    static ZerezozuError::ErrorCode decode(const JsonValue &value);
};

} // namespace ZerezozuCore
