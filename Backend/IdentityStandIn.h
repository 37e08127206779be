#pragma once

#include "ApiValues.h"
#include "ServerOptions.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Backend {

// The identity stand-in: what the providers' own servers do for the app. The app's consent
// windows ask it for a code (and a signed token) once the person approves; a sign-in then hands
// those over, and they are verified and spent here. A grant is one approval of one sign-in
// request, bound to its provider, app id, subject and state. Grants live in memory only.
class IdentityStandIn {
public:
    // Makes this run's signing key and secret, and writes the secret to
    // <data folder>/identity-secret (mode 0600); throws when it cannot.
    explicit IdentityStandIn(const ServerOptions &options);

    // Answers a request for a grant: only a caller that shows this run's secret gets one.
    Json mintGrant(const Request &request);
    // The verified subject of a sign-in body ("auth_type", "auth_info", "device_info"), with the
    // type and the name the provider gave; spends the grants it shows. Throws when it does not
    // verify, spending nothing.
    std::string verifiedSubject(const Json &body, std::string &type,
                                std::optional<std::string> &name);

private:
    struct Grant {
        std::string provider;
        std::string appID;
        std::string subject;
        std::optional<std::string> name;
        std::string state;
        double expiresAt = 0;
        bool used = false;
    };
    std::string signedToken(const Json &claims) const;
    // The claims of a token this run signed for `provider`'s audience and that has not expired.
    Json verifiedToken(const std::string &token, const std::string &provider) const;
    // The grant of a code or token id: unknown, expired, spent or for another app throws.
    Grant &usableGrant(const std::string &id, const std::string &provider);

    const ServerOptions &m_options;
    // Made anew for every run of the server; never stored.
    std::string m_signingKey;
    // Made anew for every run and kept only in <data>/identity-secret (mode 0600): what a caller
    // of the identity stand-in shows to be let in.
    std::string m_identitySecret;
    std::mutex m_grantsMutex;
    std::map<std::string, Grant> m_grants;
};

} // namespace Backend
