/*
 * Checks how a backend error code maps to its raw string, its case name and the text a user sees,
 * and how the whole error is written to and read from JSON. One table of codes drives the mapping
 * checks. The other tests cover what a table row can't state: the text that carries the server's
 * message, strings that nearly match a code, and JSON that must be refused with a particular kind
 * of decoding error. The tests share no changing state, so their order doesn't matter.
 */
#include "Zerezozu/Domain/Services/ZerezozuError.h"
#include "ZerezozuCore/JsonCoding.h"

#include <QString>
#include <gtest/gtest.h>
#include <set>
#include <string>

using Code = ZerezozuError::ErrorCode;

namespace {

struct CodeCase {
    Code code;
    const char *rawValue;
    const char *caseName;
    const char *descriptionKey; // the text table key the user's text comes from
};

// With no translations loaded qtTrId gives the key itself; comparing with qtTrId of the
// expected key holds either way.
QString textOf(const char *key) {
    return qtTrId(key);
}

// contentViolation has no key because its text also carries the server's message; the loop skips
// its text check and a separate test covers it. A new code needs a row here and a higher count in
// the size check.
const CodeCase codeCases[] = {
    {Code::invalidURL, "INVALID_URL", "invalidURL", "error_general"},
    {Code::unknown, "UNKNOWN", "unknown", "error_general"},
    {Code::internalError, "INTERNAL_ERROR", "internalError", "error_general"},
    {Code::badRequest, "BAD_REQUEST", "badRequest", "error_general"},
    {Code::unauthorized, "UNAUTHORIZED", "unauthorized", "error_unauthorized"},
    {Code::forbidden, "FORBIDDEN", "forbidden", "error_general"},
    {Code::notFound, "NOT_FOUND", "notFound", "error_general"},
    {Code::contentViolation, "CONTENT_VIOLATION", "contentViolation", nullptr},
    {Code::permissionDenied, "PERMISSION_DENIED", "permissionDenied", "error_general"},
    {Code::authAlreadyBound, "AUTH_ALREADY_BOUND", "authAlreadyBound", "error_auth_already_bound"},
    {Code::authCannotUnboundLast, "AUTH_CANNOT_UNBOUND_LAST", "authCannotUnboundLast",
     "error_auth_cannot_unbound_last"},
    {Code::clientError, "CLIENT_ERROR", "clientError", "error_general"},
    {Code::appUpdateRequired, "APP_UPDATE_REQUIRED", "appUpdateRequired",
     "error_app_update_required"},
};

} // namespace

TEST(ZerezozuErrorTest, EveryCodeHasItsRawValueCaseNameAndText) {
    std::set<std::string> rawValues;
    for (const CodeCase &c : codeCases) {
        SCOPED_TRACE(c.rawValue);
        EXPECT_EQ(ZerezozuError::rawValue(c.code), c.rawValue);
        EXPECT_EQ(ZerezozuError::codeFromRawValue(c.rawValue), c.code);
        EXPECT_EQ(ZerezozuError::caseName(c.code), c.caseName);
        rawValues.insert(c.rawValue);

        // The message is a marker: where a code has a key, the marker must not show up in the
        // user's text.
        const ZerezozuError error(c.code, "server detail");
        if (c.descriptionKey) {
            EXPECT_EQ(error.errorDescription(), textOf(c.descriptionKey));
            EXPECT_FALSE(error.errorDescription().contains(QStringLiteral("server detail")));
        }
        EXPECT_EQ(std::string(error.what()), error.errorDescription().toStdString());
    }
    // A set keeps one copy of equal strings, so two rows with the same raw value would give 12
    // here.
    EXPECT_EQ(rawValues.size(), 13U);
}

TEST(ZerezozuErrorTest, AContentViolationShowsTheServersMessageAfterTheText) {
    const ZerezozuError error(Code::contentViolation, "The name contains a banned word");
    EXPECT_EQ(error.errorDescription(), textOf("error_content_violation") +
                                            QStringLiteral(": The name contains a banned word"));
}

TEST(ZerezozuErrorTest, OnlyExactRawValuesAreCodes) {
    // Near misses: wrong case, a trailing space, the empty string, UNBIND where the code says
    // UNBOUND, and a case name in place of a raw value.
    for (const char *text :
         {"forbidden", "Forbidden", "FORBIDDEN ", "", "AUTH_CANNOT_UNBIND_LAST", "invalidURL"}) {
        EXPECT_FALSE(ZerezozuError::codeFromRawValue(text)) << text;
    }
}

TEST(ZerezozuErrorTest, JsonRoundTripsWithCodeThenMessage) {
    const ZerezozuError error(Code::authCannotUnboundLast, "Cannot unbind the last method");
    const std::string json = ZerezozuCore::JsonEncoder().encode(error);
    EXPECT_EQ(json,
              R"({"code":"AUTH_CANNOT_UNBOUND_LAST","message":"Cannot unbind the last method"})");
    EXPECT_EQ(ZerezozuCore::JsonDecoder().decode<ZerezozuError>(json), error);
}

TEST(ZerezozuErrorTest, DecodingNeedsBothKeysAndAKnownCode) {
    using Kind = ZerezozuCore::DecodingError::Kind;
    struct Case {
        const char *json;
        Kind kind;
    };
    // A missing message is KeyNotFound, but a null one is ValueNotFound. The number 403 as a code
    // is TypeMismatch, while "forbidden" has the right type and matches no raw value, hence
    // DataCorrupted.
    const Case cases[] = {
        {R"({"code":"forbidden","message":"x"})", Kind::DataCorrupted},
        {R"({"code":"FORBIDDEN"})", Kind::KeyNotFound},
        {R"({"message":"x"})", Kind::KeyNotFound},
        {R"({"code":403,"message":"x"})", Kind::TypeMismatch},
        {R"({"code":"FORBIDDEN","message":null})", Kind::ValueNotFound},
        {R"(["FORBIDDEN","x"])", Kind::TypeMismatch},
    };
    for (const Case &c : cases) {
        try {
            ZerezozuCore::JsonDecoder().decode<ZerezozuError>(c.json);
            // The kind is compared in the catch block, so without this line a document that
            // decodes would pass unnoticed.
            ADD_FAILURE() << c.json << " decoded";
        } catch (const ZerezozuCore::DecodingError &error) {
            EXPECT_EQ(error.kind(), c.kind) << c.json << ": " << error.what();
        }
    }
    // The keys come in the reverse of the encoder's order, which decoding must accept.
    const auto decoded =
        ZerezozuCore::JsonDecoder().decode<ZerezozuError>(R"({"message":"m","code":"NOT_FOUND"})");
    EXPECT_EQ(decoded.code(), Code::notFound);
    EXPECT_EQ(decoded.message(), "m");
}
