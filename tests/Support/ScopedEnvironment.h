#pragma once

#include <map>
#include <optional>
#include <string>

// Sets (or, given no value, unsets) environment variables for as long as it lives, then puts
// back what each was before.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const std::string &name, const std::optional<std::string> &value) {
        set(name, value);
    }
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

    void set(const std::string &name, const std::optional<std::string> &value);

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};
