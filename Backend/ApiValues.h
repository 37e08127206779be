#pragma once

#include "Database.h"
#include "HttpRequest.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Backend {

// The values of the API's bodies, read from requests and written into answers.
using Json = nlohmann::ordered_json;

// A call that fails: the status and the body {"code", "message"} it answers with; a refusal to
// be tried again later says after how many seconds (its Retry-After).
struct ApiError {
    int status;
    std::string code;
    std::string message;
    int retryAfterSeconds = 0;
};

inline ApiError badRequest(std::string message) {
    return {400, "BAD_REQUEST", std::move(message)};
}
inline ApiError unverified(std::string message) {
    return {401, "UNAUTHORIZED", std::move(message)};
}

// The request's body as JSON; its nesting was checked before.
Json parseBody(const Request &request);
// `object`'s member `key` (null when missing); throws unless `object` is an object.
const Json &member(const Json &object, const char *key);
std::string requiredString(const Json &object, const char *key);
// None for null or a missing member.
std::optional<std::string> optionalString(const Json &object, const char *key);
// Whether a text is one line (a name, an option) or may hold line breaks (a description).
enum class TextLines { one, many };
// Throws unless the rules accept `text`: UTF-8, within `maximum` characters, free of control
// characters (but for line breaks in a text of `many` lines) and free of refused words. `what`
// names it in the message.
void checkText(const std::string &text, std::size_t maximum, const char *what,
               TextLines lines = TextLines::one);

void setIfPresent(Json &object, const char *key, const std::optional<std::string> &value);
// The date as ISO 8601 text.
void setDateIfPresent(Json &object, const char *key, const std::optional<double> &value);
// A text for a statement, or NULL.
SqlValue nullableText(const std::optional<std::string> &text);

template<std::size_t N>
bool contains(const std::array<std::string_view, N> &list, const std::string &value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

constexpr double referenceDateSince1970 = 978307200.0;
// The dates a decision may carry, in seconds since 2001: the years 1 to 9999, which ISO 8601
// text holds.
constexpr double earliestDate = -62135596800.0 - referenceDateSince1970;
constexpr double latestDate = 253402300799.0 - referenceDateSince1970;

// Seconds since 1970, to the millisecond.
double now();
// Internet date-time text in UTC with milliseconds, of seconds since 1970 within the years 1 to
// 9999; throws std::out_of_range outside them.
std::string iso8601(double seconds);

} // namespace Backend
