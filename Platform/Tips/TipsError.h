#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Platform::Tips {

// Why the tips datastore refused an operation.
class TipsError : public std::runtime_error {
public:
    enum class Code {
        tipsDatastoreAlreadyConfigured, // configure() was called a second time
        tipsDatastoreUnavailable,       // the datastore's folder cannot be made or written
    };

    explicit TipsError(Code code, const std::string &detail = {});

    Code code() const { return m_code; }

    // "tipsDatastoreAlreadyConfigured", "tipsDatastoreUnavailable".
    static std::string_view caseName(Code code);

private:
    Code m_code;
};

} // namespace Platform::Tips
