#pragma once

#include <QString>
#include <exception>
#include <stdexcept>

namespace Platform {

// The error of the manager when there is no model on this system.
class LanaguageModelError : public std::runtime_error {
public:
    enum class Code {
        notAvailable,
    };

    explicit LanaguageModelError(Code code);
    Code code() const { return m_code; }

private:
    Code m_code;
};

// The error of our suggestion model when it knows nothing to add for a decision.
class SuggestionError : public std::runtime_error {
public:
    enum class Code {
        // No template fits the name, or every fitting option is in the decision already.
        nothingToPropose,
        // The suggestion data (templates, emoji keywords) could not be loaded.
        dataUnavailable,
        // The generation was cancelled before it was worked out.
        cancelled,
    };

    explicit SuggestionError(Code code);
    Code code() const { return m_code; }

private:
    Code m_code;
};

// The text a user is shown for a failed generation, in the current language.
QString localizedDescription(const std::exception_ptr &error);

} // namespace Platform
