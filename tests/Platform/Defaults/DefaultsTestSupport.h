/*
 * Gives tests an isolated place to work: a throwaway folder, environment variables that return to
 * their former values, and reading and writing of whole files. Both classes clean up in their
 * destructors, so a test that returns early still undoes its changes. The environment belongs to
 * the whole process, so scopes that set the same variable must end in the reverse order of their
 * start.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>

namespace DefaultsTestSupport {

// A fresh folder for one test, removed with everything in it afterwards.
class TemporaryFolder {
public:
    TemporaryFolder() {
        // mkdtemp fills in the six X in place, so it needs a writable string. If it fails, path()
        // stays empty, which a test should check first.
        std::string pattern = (std::filesystem::temp_directory_path() / "defaults-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            m_path = pattern;
        }
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    // A copy would remove the folder while the original still uses it.
    TemporaryFolder(const TemporaryFolder &) = delete;
    TemporaryFolder &operator=(const TemporaryFolder &) = delete;

    const std::filesystem::path &path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Sets environment variables for the lifetime of the object and restores them afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;
    ~ScopedEnvironment() {
        for (const auto &[name, value] : m_saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

    void set(const std::string &name, const std::optional<std::string> &value) {
        // Only the first call for a name saves the old value; a later one would save a value set
        // here.
        if (!m_saved.contains(name)) {
            const char *old = std::getenv(name.c_str());
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

private:
    // An empty optional means the variable was unset, which differs from an empty string.
    std::map<std::string, std::optional<std::string>> m_saved;
};

inline std::string readText(const std::filesystem::path &file) {
    std::ifstream stream(file, std::ios::binary);
    std::string text;
    char buffer[4096];
    // The last read falls short and fails, yet gcount tells what came: 5000 bytes arrive as 4096
    // and 904.
    while (stream.read(buffer, sizeof buffer) || stream.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(stream.gcount()));
    }
    return text;
}

// Writes the file, making its folder first (opening a suite creates no folder).
inline void writeText(const std::filesystem::path &file, const std::string &text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << text;
}

} // namespace DefaultsTestSupport
