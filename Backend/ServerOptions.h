#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace Backend {

// Whether `type` names a kind of sign-in ("apple", "wechat", …).
bool isAuthType(const std::string &type);

// The app ids the app is configured with by default, per identity provider.
std::map<std::string, std::string> defaultAudiences();

// A sign-in that may moderate: the provider ("apple", "wechat", …) and its subject there.
struct Moderator {
    std::string provider;
    std::string subject;
    auto operator<=>(const Moderator &) const = default;
};

// How the server was started.
struct ServerOptions {
    std::filesystem::path dataFolder;
    // The start of every share link ("<linkBase>/decisions/<id>"); empty: the server's own
    // address.
    std::string linkBase;
    // The sign-ins that may moderate; the role is decided here alone.
    std::set<Moderator> moderators;
    // The app id each identity provider's tokens and codes must be issued for (their audience).
    std::map<std::string, std::string> audiences = defaultAudiences();
    // How long a code or token of the identity stand-in stays valid.
    int codeLifetimeSeconds = 300;
    // How long a session stays valid after its last use.
    int sessionLifetimeSeconds = 30 * 24 * 3600;
    // The edition this server plays, which new accounts belong to: "global" or "cn".
    std::string region = "global";
};

} // namespace Backend
