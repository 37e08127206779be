#pragma once

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <httplib.h>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <random>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

// A wheelwise-backend of its own for a test: started on a free port of 127.0.0.1 with its data in
// a fresh folder, stopped (SIGTERM, then waited for) when the object goes. A program that
// refuses its arguments throws from the constructor. Whatever asks its identity stand-in for a
// grant hands over identitySecret() (the app: WHEELWISE_IDENTITY_SECRET_FILE =
// identitySecretFile()).
class LocalBackend {
public:
    explicit LocalBackend(std::initializer_list<std::string> arguments = {}) {
        char folderTemplate[] = "/tmp/wheelwise-backend-test-XXXXXX";
        if (!mkdtemp(folderTemplate)) {
            throw std::runtime_error("no temporary folder");
        }
        m_dataFolder = folderTemplate;

        std::vector<std::string> argv{WHEELWISE_BACKEND_EXECUTABLE, "--port", "0", "--data",
                                      m_dataFolder.string()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<char *> pointers;
        for (std::string &argument : argv) {
            pointers.push_back(argument.data());
        }
        pointers.push_back(nullptr);

        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            throw std::runtime_error("no pipe");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        const int status =
            posix_spawn(&m_pid, argv[0].c_str(), &actions, nullptr, pointers.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        if (status != 0) {
            close(pipeFds[0]);
            throw std::runtime_error("cannot start " + argv[0]);
        }
        // The first line is the port.
        std::string line;
        char c = 0;
        while (read(pipeFds[0], &c, 1) == 1 && c != '\n') {
            line += c;
        }
        close(pipeFds[0]);
        m_port = line.empty() ? 0 : std::stoi(line);
        if (m_port <= 0) {
            stop();
            std::error_code ignored;
            std::filesystem::remove_all(m_dataFolder, ignored);
            throw std::runtime_error("the backend printed no port");
        }
        std::ifstream secret(identitySecretFile(), std::ios::binary);
        std::getline(secret, m_identitySecret);
    }

    ~LocalBackend() {
        stop();
        std::error_code ignored;
        std::filesystem::remove_all(m_dataFolder, ignored);
    }

    LocalBackend(const LocalBackend &) = delete;
    LocalBackend &operator=(const LocalBackend &) = delete;

    int port() const { return m_port; }
    // The server's process, while it runs.
    pid_t pid() const { return m_pid; }
    const std::filesystem::path &dataFolder() const { return m_dataFolder; }
    std::string baseURL() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    // What a caller of the identity stand-in sends in "X-Identity-Secret", and the file (mode
    // 0600) the server keeps it in.
    const std::string &identitySecret() const { return m_identitySecret; }
    std::filesystem::path identitySecretFile() const { return m_dataFolder / "identity-secret"; }

    // The app id the server expects sign-ins of `authType` to be issued for, unless started with
    // another --audience.
    static std::string defaultAppID(const std::string &authType) {
        if (authType == "wechat") {
            return "wx0wheelwise0local";
        }
        if (authType == "alipay") {
            return "2021000000000001";
        }
        if (authType == "google") {
            return "wheelwise-local.apps.googleusercontent.com";
        }
        return "com.larkfen.zerezozu";
    }

    // The "auth_info" JSON text that a sign-in of `subject` with `authType` ("wechat", "alipay",
    // "apple" or "google") sends: fresh, single-use codes and tokens from the server's identity
    // stand-in, as the provider hands them to the app once the person approves. Throws when the
    // server gives none.
    std::string authInfoJSON(const std::string &authType, const std::string &subject) const {
        return authInfoJSON(authType, subject, defaultAppID(authType));
    }
    std::string authInfoJSON(const std::string &authType, const std::string &subject,
                             const std::string &appID) const {
        using OrderedJson = nlohmann::ordered_json;
        std::random_device random;
        const std::string state = "state-" + std::to_string(random()) + std::to_string(random());
        const OrderedJson request = {{"provider", authType},
                                     {"app_id", appID},
                                     {"state", state},
                                     {"subject", subject},
                                     {"name", subject}};
        httplib::Client client("127.0.0.1", m_port);
        const httplib::Result result =
            client.Post("/identity/v1/grants", {{"X-Identity-Secret", m_identitySecret}},
                        request.dump(), "application/json");
        if (!result || result->status != 200) {
            throw std::runtime_error("the identity stand-in gave no grant");
        }
        const OrderedJson grant = OrderedJson::parse(result->body);
        OrderedJson authInfo = OrderedJson::object();
        if (authType == "apple") {
            authInfo["auth_code"] = grant.at("code");
            authInfo["user_id"] = subject;
            authInfo["id_token"] = grant.at("id_token");
        } else if (authType == "google") {
            authInfo["id_token"] = grant.at("id_token");
            authInfo["access_token"] = grant.at("access_token");
            authInfo["refresh_token"] = grant.at("refresh_token");
        } else {
            authInfo["auth_code"] = grant.at("code");
        }
        return authInfo.dump();
    }

    // Ends the server now; what it answered before stays answered. Gives its exit status (as
    // waitpid() reports it), or -1 when it was stopped before.
    int stop() {
        if (m_pid <= 0) {
            return -1;
        }
        kill(m_pid, SIGTERM);
        int status = 0;
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
        return status;
    }

private:
    std::filesystem::path m_dataFolder;
    std::string m_identitySecret;
    pid_t m_pid = -1;
    int m_port = 0;
};
