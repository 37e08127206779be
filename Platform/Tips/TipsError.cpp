/*
 * Builds the exception's message from the case name and an optional detail, while the code stays
 * available for callers to test.
 */
#include "Platform/Tips/TipsError.h"

namespace Platform::Tips {

namespace {

// With the detail "Permission denied" this gives "TipsError.tipsDatastoreUnavailable: Permission
// denied"; without one, the colon is left out.
std::string describe(TipsError::Code code, const std::string &detail) {
    std::string text = "TipsError." + std::string(TipsError::caseName(code));
    if (!detail.empty()) {
        text += ": " + detail;
    }
    return text;
}

} // namespace

TipsError::TipsError(Code code, const std::string &detail)
    : std::runtime_error(describe(code, detail))
    , m_code(code) {}

std::string_view TipsError::caseName(Code code) {
    switch (code) {
    case Code::tipsDatastoreAlreadyConfigured:
        return "tipsDatastoreAlreadyConfigured";
    case Code::tipsDatastoreUnavailable:
        return "tipsDatastoreUnavailable";
    }
    return "unknown";
}

} // namespace Platform::Tips
