#include "ApiValues.h"

#include "ContentRules.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace Backend {

Json parseBody(const Request &request) {
    try {
        return Json::parse(request.body);
    } catch (const Json::parse_error &) {
        throw badRequest("The body is not JSON");
    }
}

const Json &member(const Json &object, const char *key) {
    static const Json null;
    if (!object.is_object()) {
        throw badRequest("The body is not a JSON object");
    }
    const auto found = object.find(key);
    return found == object.end() ? null : *found;
}

std::string requiredString(const Json &object, const char *key) {
    const Json &value = member(object, key);
    if (!value.is_string()) {
        throw badRequest(std::string("\"") + key + "\" must be a string");
    }
    return value.get<std::string>();
}

std::optional<std::string> optionalString(const Json &object, const char *key) {
    const Json &value = member(object, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_string()) {
        throw badRequest(std::string("\"") + key + "\" must be a string or null");
    }
    return value.get<std::string>();
}

void checkText(const std::string &text, std::size_t maximum, const char *what, TextLines lines) {
    if (!ContentRules::isValidUtf8(text)) {
        throw badRequest(std::string("The ") + what + " is not UTF-8 text");
    }
    if (ContentRules::hasControlCharacter(text, lines == TextLines::many)) {
        throw badRequest(std::string("The ") + what + " holds a control character");
    }
    if (ContentRules::visibleLength(text) > maximum) {
        throw badRequest(std::string("The ") + what + " is longer than " + std::to_string(maximum) +
                         " characters");
    }
    if (const std::optional<std::string> word = ContentRules::refusedWord(text)) {
        throw ApiError{422, "CONTENT_VIOLATION",
                       std::string("The ") + what + " holds a word that is not allowed: " + *word};
    }
}

void setIfPresent(Json &object, const char *key, const std::optional<std::string> &value) {
    if (value) {
        object[key] = *value;
    }
}

void setDateIfPresent(Json &object, const char *key, const std::optional<double> &value) {
    if (value) {
        object[key] = iso8601(*value);
    }
}

SqlValue nullableText(const std::optional<std::string> &text) {
    return text ? SqlValue(*text) : SqlValue(nullptr);
}

double now() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() / 1000.0;
}

std::string iso8601(double seconds) {
    if (!(seconds >= earliestDate + referenceDateSince1970 &&
          seconds <= latestDate + referenceDateSince1970)) {
        throw std::out_of_range("A date outside the years 1 to 9999");
    }
    const double whole = std::floor(seconds);
    auto milliseconds = static_cast<int>(std::lround((seconds - whole) * 1000));
    auto time = static_cast<std::time_t>(whole);
    if (milliseconds == 1000) {
        milliseconds = 0;
        ++time;
    }
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                  milliseconds);
    return text;
}

} // namespace Backend
