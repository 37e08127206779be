/*
 * Keeps tests away from the real storage folders by redirecting two environment variables. They
 * belong to the whole process, so instances that overlap have to end in reverse order for the
 * earlier values to return.
 */
#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdlib.h>
#include <string>
#include <system_error>

// Points the installation's home folder and the app-group container at a fresh temporary
// folder for as long as it lives, and puts the earlier values back afterwards.
class TemporaryStorage {
public:
    // The old values are read before anything changes. If making the folder fails, the constructor
    // throws with the environment untouched, which matters because the destructor won't run then.
    TemporaryStorage()
        : m_previousHome(read("WHEELWISE_HOME"))
        , m_previousAppGroup(read("WHEELWISE_APP_GROUP")) {
        // mkdtemp replaces the six X characters in place, so it needs a writable string.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "wheelwise-core-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::system_error(errno, std::generic_category(), "mkdtemp");
        }
        m_root = pattern;
        ::setenv("WHEELWISE_HOME", (m_root / "home").c_str(), 1);
        ::setenv("WHEELWISE_APP_GROUP", appGroupFolder().c_str(), 1);
    }

    ~TemporaryStorage() {
        restore("WHEELWISE_HOME", m_previousHome);
        restore("WHEELWISE_APP_GROUP", m_previousAppGroup);
        std::error_code ignored;
        // The error_code overload reports failure without throwing, as a destructor must not
        // throw.
        std::filesystem::remove_all(m_root, ignored);
    }

    TemporaryStorage(const TemporaryStorage &) = delete;
    TemporaryStorage &operator=(const TemporaryStorage &) = delete;

    const std::filesystem::path &root() const { return m_root; }
    // Only names the folder; it isn't created here.
    std::filesystem::path appGroupFolder() const { return m_root / "group"; }

private:
    static std::optional<std::string> read(const char *name) {
        const char *value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void restore(const char *name, const std::optional<std::string> &value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

    // nullopt records that the variable was unset, so it is removed again, not set to an empty
    // value.
    std::optional<std::string> m_previousHome;
    std::optional<std::string> m_previousAppGroup;
    std::filesystem::path m_root;
};
