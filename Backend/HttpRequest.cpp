#include "HttpRequest.h"

#include <algorithm>
#include <cctype>

namespace Backend {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// `text` with its %XX escapes decoded (and '+' as a space in a query); a '%' that starts no
// escape stays as it is.
std::string percentDecoded(std::string_view text, bool plusIsSpace) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char c = text[index];
        if (c == '%' && index + 2 < text.size() && hexValue(text[index + 1]) >= 0 &&
            hexValue(text[index + 2]) >= 0) {
            decoded +=
                static_cast<char>(hexValue(text[index + 1]) * 16 + hexValue(text[index + 2]));
            index += 2;
        } else if (c == '+' && plusIsSpace) {
            decoded += ' ';
        } else {
            decoded += c;
        }
    }
    return decoded;
}

bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

template<typename Pairs, typename Same>
const std::string *firstOf(const Pairs &pairs, std::string_view name, Same same) {
    const auto found = std::find_if(pairs.begin(), pairs.end(),
                                    [&](const auto &pair) { return same(pair.first, name); });
    return found == pairs.end() ? nullptr : &found->second;
}

bool exactName(std::string_view a, std::string_view b) {
    return a == b;
}

} // namespace

Request::Request(std::string method, std::string_view target)
    : m_method(std::move(method)) {
    const std::size_t question = target.find('?');
    m_path = percentDecoded(target.substr(0, question), false);
    if (question == std::string_view::npos) {
        return;
    }
    std::string_view query = target.substr(question + 1);
    while (!query.empty()) {
        const std::size_t ampersand = query.find('&');
        const std::string_view pair = query.substr(0, ampersand);
        query =
            ampersand == std::string_view::npos ? std::string_view() : query.substr(ampersand + 1);
        if (pair.empty()) {
            continue;
        }
        const std::size_t equals = pair.find('=');
        m_parameters.emplace_back(percentDecoded(pair.substr(0, equals), true),
                                  equals == std::string_view::npos
                                      ? std::string()
                                      : percentDecoded(pair.substr(equals + 1), true));
    }
}

void Request::addHeader(std::string name, std::string value) {
    m_headers.emplace_back(std::move(name), std::move(value));
}

bool Request::hasHeader(std::string_view name) const {
    return firstOf(m_headers, name, sameName) != nullptr;
}

std::string Request::header(std::string_view name) const {
    const std::string *value = firstOf(m_headers, name, sameName);
    return value ? *value : std::string();
}

bool Request::hasParameter(std::string_view name) const {
    return firstOf(m_parameters, name, exactName) != nullptr;
}

std::string Request::parameter(std::string_view name) const {
    const std::string *value = firstOf(m_parameters, name, exactName);
    return value ? *value : std::string();
}

} // namespace Backend
