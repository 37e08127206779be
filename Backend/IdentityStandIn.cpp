#include "IdentityStandIn.h"

#include "ContentRules.h"
#include "Encoding.h"

#include <array>
#include <cmath>
#include <fcntl.h>
#include <openssl/crypto.h>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace Backend {

namespace {

// Sign-ins waiting for their code to be used; a real person has one or two at a time.
constexpr std::size_t maximumPendingGrants = 1000;

const std::array<std::string_view, 8> authTypes{"wechat", "apple",  "google", "facebook",
                                                "qq",     "alipay", "tiktok", "unknown"};

// Writes `text` to `file` with mode 0600, replacing what was there in one step.
void writePrivateFile(const std::filesystem::path &file, const std::string &text) {
    const std::filesystem::path temporary = file.string() + ".new";
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        throw std::runtime_error("Cannot write " + temporary.string());
    }
    const bool written =
        ::fchmod(descriptor, 0600) == 0 &&
        ::write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
        ::fsync(descriptor) == 0;
    ::close(descriptor);
    if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        throw std::runtime_error("Cannot write " + file.string());
    }
}

} // namespace

bool isAuthType(const std::string &type) {
    return contains(authTypes, type);
}

std::map<std::string, std::string> defaultAudiences() {
    return {{"wechat", "wx0wheelwise0local"},
            {"alipay", "2021000000000001"},
            {"apple", "com.larkfen.zerezozu"},
            {"google", "wheelwise-local.apps.googleusercontent.com"}};
}

IdentityStandIn::IdentityStandIn(const ServerOptions &options)
    : m_options(options)
    , m_signingKey(randomBytes(32))
    , m_identitySecret(randomHex(32)) {
    writePrivateFile(m_options.dataFolder / "identity-secret", m_identitySecret);
}

std::string IdentityStandIn::verifiedSubject(const Json &body, std::string &type,
                                             std::optional<std::string> &name) {
    type = requiredString(body, "auth_type");
    if (!isAuthType(type)) {
        throw badRequest("Unknown sign-in method");
    }
    const Json &authInfo = member(body, "auth_info");
    if (!authInfo.is_object() || !member(body, "device_info").is_object()) {
        throw badRequest("\"auth_info\" and \"device_info\" must be objects");
    }
    const auto text = [&authInfo](const char *key) {
        const Json &value = member(authInfo, key);
        if (!value.is_string() || value.get<std::string>().empty()) {
            throw unverified("The sign-in lacks its \"" + std::string(key) + "\"");
        }
        return value.get<std::string>();
    };

    const std::lock_guard lock(m_grantsMutex);
    if (type == "wechat" || type == "alipay") {
        Grant &grant = usableGrant(text("auth_code"), type);
        grant.used = true;
        name = grant.name;
        return grant.subject;
    }
    if (type == "google") {
        const Json claims = verifiedToken(text("id_token"), type);
        Grant &grant = usableGrant(claims.at("jti").get<std::string>(), type);
        if (claims.at("nonce") != grant.state || claims.at("sub") != grant.subject) {
            throw unverified("The token does not match its sign-in");
        }
        grant.used = true;
        name = grant.name;
        return grant.subject;
    }
    if (type == "apple") {
        // The code and the token come from one approval: the same subject and state.
        const Json claims = verifiedToken(text("id_token"), type);
        Grant &tokenGrant = usableGrant(claims.at("jti").get<std::string>(), type);
        Grant &codeGrant = usableGrant(text("auth_code"), type);
        if (claims.at("nonce") != tokenGrant.state || codeGrant.state != tokenGrant.state ||
            codeGrant.subject != tokenGrant.subject || claims.at("sub") != tokenGrant.subject ||
            text("user_id") != tokenGrant.subject) {
            throw unverified("The code and the token are not of one sign-in");
        }
        tokenGrant.used = true;
        codeGrant.used = true;
        name = tokenGrant.name;
        return tokenGrant.subject;
    }
    throw unverified("Sign-in with " + type + " is not available");
}

Json IdentityStandIn::mintGrant(const Request &request) {
    // Only the app's own consent windows (and the tests) know the secret of this run.
    const std::string secret = request.header("X-Identity-Secret");
    if (secret.size() != m_identitySecret.size() ||
        CRYPTO_memcmp(secret.data(), m_identitySecret.data(), secret.size()) != 0) {
        throw unverified("The identity secret is missing or wrong");
    }
    const Json body = parseBody(request);
    const std::string provider = requiredString(body, "provider");
    if (provider != "wechat" && provider != "alipay" && provider != "apple" &&
        provider != "google") {
        throw badRequest("Unknown identity provider");
    }
    const auto bounded = [&body](const char *key) {
        std::string value = requiredString(body, key);
        if (value.empty() || value.size() > 200 || !ContentRules::isValidUtf8(value)) {
            throw badRequest(std::string("\"") + key + "\" must be 1 to 200 characters");
        }
        return value;
    };
    Grant grant{.provider = provider,
                .appID = bounded("app_id"),
                .subject = bounded("subject"),
                .name = optionalString(body, "name"),
                .state = bounded("state"),
                .expiresAt = now() + m_options.codeLifetimeSeconds};
    if (grant.name && (grant.name->size() > 200 || !ContentRules::isValidUtf8(*grant.name))) {
        throw badRequest("\"name\" must be at most 200 characters");
    }
    const std::lock_guard lock(m_grantsMutex);
    // Spent and expired grants are of no further use.
    std::erase_if(m_grants, [time = now()](const auto &entry) {
        return entry.second.used || entry.second.expiresAt < time;
    });
    if (m_grants.size() + 2 > maximumPendingGrants) {
        throw ApiError{429, "TOO_MANY_REQUESTS", "Too many sign-ins are waiting for their code"};
    }

    Json answer = Json::object();
    if (provider != "google") {
        const std::string code = randomHex(24);
        m_grants[code] = grant;
        answer["code"] = code;
    }
    if (provider == "apple" || provider == "google") {
        const std::string tokenID = randomHex(16);
        m_grants[tokenID] = grant;
        const double issued = std::floor(now());
        Json claims = Json::object();
        claims["iss"] = "wheelwise-identity-" + provider;
        claims["aud"] = grant.appID;
        claims["sub"] = grant.subject;
        claims["nonce"] = grant.state;
        claims["iat"] = static_cast<std::int64_t>(issued);
        claims["exp"] = static_cast<std::int64_t>(issued + m_options.codeLifetimeSeconds);
        claims["jti"] = tokenID;
        answer["id_token"] = signedToken(claims);
    }
    if (provider == "google") {
        // Opaque to the app and to this backend alike.
        answer["access_token"] = randomHex(24);
        answer["refresh_token"] = randomHex(24);
    }
    answer["expires_in"] = m_options.codeLifetimeSeconds;
    return answer;
}

std::string IdentityStandIn::signedToken(const Json &claims) const {
    const std::string signingInput =
        base64url(R"({"alg":"HS256","typ":"JWT"})") + "." + base64url(claims.dump());
    return signingInput + "." + base64url(hmacSha256(m_signingKey, signingInput));
}

Json IdentityStandIn::verifiedToken(const std::string &token, const std::string &provider) const {
    const std::size_t firstDot = token.find('.');
    const std::size_t lastDot = token.rfind('.');
    if (firstDot == std::string::npos || firstDot == lastDot) {
        throw unverified("The token is not a signed token");
    }
    const std::string signingInput = token.substr(0, lastDot);
    const std::optional<std::string> signature = fromBase64url(token.substr(lastDot + 1));
    const std::string expected = hmacSha256(m_signingKey, signingInput);
    if (!signature || signature->size() != expected.size() ||
        CRYPTO_memcmp(signature->data(), expected.data(), expected.size()) != 0) {
        throw unverified("The token's signature does not verify");
    }
    const std::optional<std::string> payload =
        fromBase64url(token.substr(firstDot + 1, lastDot - firstDot - 1));
    Json claims;
    try {
        claims = Json::parse(payload.value_or(""));
    } catch (const Json::parse_error &) {
        throw unverified("The token's claims are not JSON");
    }
    const auto audience = m_options.audiences.find(provider);
    if (!claims.is_object() || claims.value("iss", "") != "wheelwise-identity-" + provider ||
        audience == m_options.audiences.end() || claims.value("aud", "") != audience->second) {
        throw unverified("The token was issued for another app");
    }
    if (!claims.contains("exp") || !claims["exp"].is_number() ||
        claims["exp"].get<double>() < now()) {
        throw unverified("The token has expired");
    }
    for (const char *key : {"sub", "nonce", "jti"}) {
        if (!claims.contains(key) || !claims[key].is_string() ||
            claims[key].get<std::string>().empty()) {
            throw unverified("The token lacks its claims");
        }
    }
    return claims;
}

IdentityStandIn::Grant &IdentityStandIn::usableGrant(const std::string &id,
                                                     const std::string &provider) {
    const auto found = m_grants.find(id);
    if (found == m_grants.end() || found->second.provider != provider) {
        throw unverified("The sign-in code is not one the provider issued");
    }
    Grant &grant = found->second;
    const auto audience = m_options.audiences.find(provider);
    if (audience == m_options.audiences.end() || grant.appID != audience->second) {
        throw unverified("The sign-in code was issued for another app");
    }
    if (grant.expiresAt < now()) {
        throw unverified("The sign-in code has expired");
    }
    if (grant.state.empty()) {
        throw unverified("The sign-in code belongs to no request");
    }
    if (grant.used) {
        throw unverified("The sign-in code was used already");
    }
    return grant;
}

} // namespace Backend
