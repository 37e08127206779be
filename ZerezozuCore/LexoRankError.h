#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace ZerezozuCore {

// The one error of rank keys, their decimals and digit systems. Every failing operation throws
// it; the texts are fixed English messages.
class LexoRankError : public std::exception {
public:
    enum class Kind {
        invalidNumberSystemDigit,
        invalidNumberSystemChar,
        unknownError,
        decimalOverflow,
        bucketMissing,
        bucketOverflow,
        bucketMismatch,
        baseScaleMismatch,
        numberSystemMismatch,
        baseScaleOutOfRange,
    };

    // For the kinds without a payload; use the factories below for the other two.
    explicit LexoRankError(Kind kind);

    static LexoRankError invalidNumberSystemDigit(std::uint8_t digit, std::string numberSystemName);
    // `character` is a Unicode scalar: input texts may hold any character, not only ASCII.
    static LexoRankError invalidNumberSystemChar(char32_t character, std::string numberSystemName);

    Kind kind() const noexcept { return m_kind; }
    // Set for invalidNumberSystemDigit only.
    std::optional<std::uint8_t> digit() const noexcept { return m_digit; }
    // Set for invalidNumberSystemChar only.
    std::optional<char32_t> character() const noexcept { return m_character; }
    // Set for both invalidNumberSystem... kinds.
    const std::optional<std::string> &numberSystemName() const noexcept {
        return m_numberSystemName;
    }

    const std::string &description() const noexcept { return m_description; }
    const std::string &debugDescription() const noexcept { return m_description; }
    const char *what() const noexcept override { return m_description.c_str(); }

private:
    LexoRankError(Kind kind, std::optional<std::uint8_t> digit, std::optional<char32_t> character,
                  std::optional<std::string> numberSystemName);

    Kind m_kind;
    std::optional<std::uint8_t> m_digit;
    std::optional<char32_t> m_character;
    std::optional<std::string> m_numberSystemName;
    std::string m_description;
};

} // namespace ZerezozuCore
