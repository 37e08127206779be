/*
 * Turns HTTP methods and backend resources into the text a request line needs. An endpoint stores
 * its case plus an optional id or auth type, and one switch maps these to a "/v1/..." path. The
 * plain path and the encoded path share that switch and differ only in the id they pass in.
 * Encoding first refuses ids that could be read as more than one segment, so a bad id throws
 * before a URL is built.
 */
#include "Zerezozu/Domain/Services/ZerezozuRequest.h"

#include "Zerezozu/Domain/Services/RawValueTable.h"
#include "Zerezozu/Domain/Services/ZerezozuError.h"

#include <QByteArray>
#include <utility>

namespace {

// One table serves both directions, so a new method needs one row here and a higher count.
constexpr RawValueTable<Method, 4> methods({{
    {Method::GET, "GET"},
    {Method::POST, "POST"},
    {Method::DELETE, "DELETE"},
    {Method::PATCH, "PATCH"},
}});

// An id that cannot stand as one path segment, however often it was percent-encoded.
bool isSinglePathSegment(const std::string &id) {
    QByteArray text = QByteArray::fromStdString(id);
    // Each round undoes one layer of percent-encoding; a text that no longer changes is plain.
    for (int round = 0; round < 8; ++round) {
        // The test runs on every decoded layer: "%252F" passes twice, as "%252F" and "%2F", then
        // is refused as "/".
        if (text.isEmpty() || text == "." || text == ".." || text.contains('/') ||
            text.contains('\\')) {
            return false;
        }
        const QByteArray decoded = QByteArray::fromPercentEncoding(text);
        if (decoded == text) {
            return true;
        }
        text = decoded;
    }
    // Still changing after eight rounds. Seven layers of encoding can be undone and confirmed
    // plain; an id with more is refused.
    return false;
}

} // namespace

std::string_view rawValue(Method method) {
    return methods.rawValue(method);
}

std::optional<Method> methodFromRawValue(std::string_view rawValue) {
    return methods.fromRawValue(rawValue);
}

Endpoint::Endpoint(Case endpointCase)
    : m_case(endpointCase) {}

Endpoint::Endpoint(Case endpointCase, std::string id)
    : m_case(endpointCase)
    , m_id(std::move(id)) {}

// Sets the type that the path ends with; an endpoint made from the bare case has none and falls
// back to the unknown type's raw value.
Endpoint Endpoint::deleteAuthentication(AuthType authType) {
    Endpoint endpoint(Case::deleteAuthentication);
    endpoint.m_authType = authType;
    return endpoint;
}

namespace {

std::string pathWith(Endpoint::Case endpointCase, const std::string &id,
                     std::optional<AuthType> authType) {
    using Case = Endpoint::Case;
    // There is no default, so a compiler can warn when a new case lacks a path.
    switch (endpointCase) {
    case Case::deleteAuthentication:
        return "/v1/authentications/" + std::string(rawValue(authType.value_or(AuthType::unknown)));
    case Case::zerezozuDetail:
        return "/v1/decisions/" + id;
    case Case::saveZerezozu:
        return "/v1/decisions/" + id + "/save";
    case Case::likeZerezozu:
        return "/v1/decisions/" + id + "/like";
    case Case::adminZerezozuDetail:
    case Case::adminUpdateZerezozu:
        return "/v1/admin/decisions/" + id;
    case Case::adminApproveZerezozu:
        return "/v1/admin/decisions/" + id + "/approve";
    case Case::adminRejectZerezozu:
        return "/v1/admin/decisions/" + id + "/reject";
    case Case::adminBlockZerezozu:
        return "/v1/admin/decisions/" + id + "/block";
    case Case::adminUnblockZerezozu:
        return "/v1/admin/decisions/" + id + "/unblock";
    case Case::adminFeaturedZerezozu:
        return "/v1/admin/decisions/" + id + "/feature";
    case Case::login:
        return "/v1/login";
    case Case::addAuthentication:
        return "/v1/authentications";
    case Case::logout:
        return "/v1/logout";
    case Case::user:
        return "/v1/users/me";
    case Case::decisions:
        return "/v1/decisions";
    case Case::mySharedZerezozus:
        return "/v1/decisions/my/shared";
    case Case::adminZerezozus:
        return "/v1/admin/decisions";
    }
    return {};
}

} // namespace

std::string Endpoint::path() const {
    return pathWith(m_case, m_id.value_or(std::string()), m_authType);
}

std::string Endpoint::encodedPath() const {
    if (!m_id) {
        return path();
    }
    if (!isSinglePathSegment(*m_id)) {
        throw ZerezozuError(ZerezozuError::ErrorCode::invalidURL,
                            "The decision id is not a single path segment: " + *m_id);
    }
    // Everything but the unreserved characters is escaped, so the id can open no query,
    // fragment or further segment.
    const QByteArray segment = QByteArray::fromStdString(*m_id).toPercentEncoding();
    // The escaped id takes the raw id's place: "a b" gives "/v1/decisions/a%20b". A "%" in the id
    // is escaped as well, so "a%20b" is sent as "a%2520b" and the server decodes it back to the
    // same id.
    return pathWith(m_case, segment.toStdString(), m_authType);
}
