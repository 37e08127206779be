#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ZerezozuCore {

// Names the shared digit system that a rank decimal is written in.
enum class LexoNumberSystemType {
    base10,
    base36,
};

// A digit system of rank decimals. Each implementation has exactly one shared instance, created
// on first use and never changed, so it may be used from any thread.
class LexoNumberSystem {
public:
    virtual ~LexoNumberSystem() = default;

    LexoNumberSystem(const LexoNumberSystem &) = delete;
    LexoNumberSystem &operator=(const LexoNumberSystem &) = delete;

    virtual char min() const = 0;
    virtual char mid() const = 0;
    virtual char max() const = 0;
    virtual std::string_view name() const = 0;
    virtual std::uint8_t base() const = 0;
    virtual char radixPointChar() const = 0;
    // The digits in order of their value.
    virtual const std::vector<char> &characters() const = 0;

    // Throws LexoRankError::Kind::invalidNumberSystemChar for a character that is no digit.
    virtual std::uint8_t digitValue(char32_t character) const = 0;

    // Throws LexoRankError::Kind::invalidNumberSystemDigit for a value not below the base.
    char digitCharacter(std::uint8_t digit) const;
    // Most significant digit first, without leading zeros; zero is "0".
    std::string digitCharacters(std::uint64_t value) const;

    static const LexoNumberSystem &shared(LexoNumberSystemType type);

protected:
    LexoNumberSystem() = default;
};

class LexoBase10NumberSystem final : public LexoNumberSystem {
public:
    static const LexoBase10NumberSystem &instance();

    char min() const override { return '0'; }
    char mid() const override { return '5'; }
    char max() const override { return '9'; }
    std::string_view name() const override { return "Base10"; }
    std::uint8_t base() const override { return 10; }
    char radixPointChar() const override { return ':'; }
    const std::vector<char> &characters() const override { return m_characters; }

    std::uint8_t digitValue(char32_t character) const override;

private:
    LexoBase10NumberSystem();

    const std::vector<char> m_characters;
};

class LexoBase36NumberSystem final : public LexoNumberSystem {
public:
    static const LexoBase36NumberSystem &instance();

    char min() const override { return '0'; }
    char mid() const override { return 'i'; }
    char max() const override { return 'z'; }
    std::string_view name() const override { return "Base36"; }
    std::uint8_t base() const override { return 36; }
    char radixPointChar() const override { return ':'; }
    const std::vector<char> &characters() const override { return m_characters; }

    // Lower-case letters only: upper-case letters are no digits.
    std::uint8_t digitValue(char32_t character) const override;

private:
    LexoBase36NumberSystem();

    const std::vector<char> m_characters;
};

} // namespace ZerezozuCore
