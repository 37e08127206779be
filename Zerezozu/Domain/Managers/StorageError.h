#pragma once

#include <exception>

// A history operation needed the storage's context before the storage was set up.
class StorageError : public std::exception {
public:
    enum class Code {
        notInitialized,
    };

    explicit StorageError(Code code)
        : m_code(code) {}

    Code code() const { return m_code; }
    // "StorageError.notInitialized"
    const char *what() const noexcept override;

    friend bool operator==(const StorageError &a, const StorageError &b) {
        return a.m_code == b.m_code;
    }

private:
    Code m_code;
};
