// wheelwise-backend: the local backend server of Wheelwise. It listens on 127.0.0.1 only and
// keeps its data in one SQLite file under --data. With --port 0 it picks a free port; the first
// line it prints is the port, so that a script or test can start it and connect.
#include "BackendServer.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <pthread.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <thread>

namespace {

void usage() {
    std::fprintf(
        stderr,
        "usage: wheelwise-backend [--port N] [--data DIR] [--link-base URL]\n"
        "                         [--moderator PROVIDER:SUBJECT]... [--region global|cn]\n"
        "                         [--audience PROVIDER=APP_ID]... [--code-lifetime S]\n"
        "                         [--session-lifetime S]\n"
        "  --port N             port on 127.0.0.1 (default 8080; 0 picks a free one)\n"
        "  --data DIR           folder of the SQLite file and of identity-secret, the secret\n"
        "                       a caller of /identity/v1/grants sends in X-Identity-Secret\n"
        "                       (default ./wheelwise-backend)\n"
        "  --link-base URL      start of share links (default the server's address)\n"
        "  --moderator P:S      the sign-in with provider P (apple, google, wechat, alipay,\n"
        "                       ...) and subject S may moderate (repeatable)\n"
        "  --region R           the edition new accounts belong to (default global)\n"
        "  --audience P=ID      the app id sign-ins with provider P are issued for\n"
        "                       (wechat, alipay, apple, google; default the app's own)\n"
        "  --code-lifetime S    seconds a sign-in code or token stays valid (default 300)\n"
        "  --session-lifetime S seconds a session stays valid after its last use\n"
        "                       (default 2592000, 30 days)\n");
}

// A whole number from `minimum` to `maximum`, or none.
std::optional<long> wholeNumber(const std::string &text, long minimum, long maximum) {
    char *end = nullptr;
    errno = 0;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || number < minimum || number > maximum) {
        return std::nullopt;
    }
    return number;
}

// "PROVIDER:SUBJECT" with a provider the server knows and a subject; a bare name is refused,
// since the same name at two providers is two people.
std::optional<Backend::Moderator> moderatorOf(const std::string &text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon + 1 == text.size()) {
        return std::nullopt;
    }
    Backend::Moderator moderator{text.substr(0, colon), text.substr(colon + 1)};
    if (!Backend::isAuthType(moderator.provider)) {
        return std::nullopt;
    }
    return moderator;
}

// Every connection is a descriptor, and the server keeps thousands open at once (slow clients
// among them): more than the soft limit a shell usually gives, so it takes what the hard limit
// allows, up to a number it has a use for.
void allowManyConnections() {
    constexpr rlim_t wanted = 65536;
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < wanted &&
        limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max < wanted ? limit.rlim_max : wanted;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

bool isHttpBase(std::string_view text) {
    return (text.starts_with("http://") || text.starts_with("https://")) && !text.ends_with("/");
}

} // namespace

int main(int argc, char *argv[]) {
    Backend::ServerOptions options;
    options.dataFolder = "wheelwise-backend";
    int port = 8080;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        const auto value = [&]() -> std::string {
            if (index + 1 >= argc) {
                usage();
                std::exit(2);
            }
            return argv[++index];
        };
        if (argument == "--port") {
            const std::optional<long> number = wholeNumber(value(), 0, 65535);
            if (!number) {
                usage();
                return 2;
            }
            port = static_cast<int>(*number);
        } else if (argument == "--data") {
            options.dataFolder = value();
        } else if (argument == "--link-base") {
            options.linkBase = value();
            if (!isHttpBase(options.linkBase)) {
                std::fprintf(stderr, "wheelwise-backend: --link-base is an http(s) address "
                                     "without a trailing slash\n");
                return 2;
            }
        } else if (argument == "--moderator") {
            const std::string text = value();
            const std::optional<Backend::Moderator> moderator = moderatorOf(text);
            if (!moderator) {
                std::fprintf(stderr,
                             "wheelwise-backend: --moderator takes PROVIDER:SUBJECT, such as "
                             "apple:alice, not '%s'\n",
                             text.c_str());
                return 2;
            }
            options.moderators.insert(*moderator);
        } else if (argument == "--region") {
            options.region = value();
            if (options.region != "global" && options.region != "cn") {
                usage();
                return 2;
            }
        } else if (argument == "--audience") {
            const std::string text = value();
            const std::size_t equals = text.find('=');
            if (equals == std::string::npos || equals + 1 == text.size() ||
                !options.audiences.contains(text.substr(0, equals))) {
                usage();
                return 2;
            }
            options.audiences[text.substr(0, equals)] = text.substr(equals + 1);
        } else if (argument == "--code-lifetime") {
            const std::optional<long> seconds = wholeNumber(value(), 1, 86400);
            if (!seconds) {
                usage();
                return 2;
            }
            options.codeLifetimeSeconds = static_cast<int>(*seconds);
        } else if (argument == "--session-lifetime") {
            // Up to ten years.
            const std::optional<long> seconds = wholeNumber(value(), 1, 10L * 366 * 86400);
            if (!seconds) {
                usage();
                return 2;
            }
            options.sessionLifetimeSeconds = static_cast<int>(*seconds);
        } else {
            usage();
            return 2;
        }
    }

    // The signals that end the server are taken by the main thread alone, below.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    allowManyConnections();
    try {
        Backend::BackendServer server(options);
        const int boundPort = server.bind(port);
        std::printf("%d\n", boundPort);
        std::fflush(stdout);
        std::fprintf(stderr, "wheelwise-backend: serving http://127.0.0.1:%d (data in %s)\n",
                     boundPort, options.dataFolder.c_str());

        bool served = true;
        std::thread listener([&server, &served] { served = server.listen(); });
        int received = 0;
        sigwait(&signals, &received);
        server.stop();
        listener.join();
        return served ? 0 : 1;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "wheelwise-backend: %s\n", error.what());
        return 1;
    }
}
