/*
 * Builds number draw records, either fresh with a new id and the present time or restored with
 * their attributes kept. The result is held as finished text, which `resultText` makes from the
 * numbers beforehand.
 */
#include "Zerezozu/Domain/Models/NumberHistory.h"

#include "ZerezozuCore/Uuid.h"

#include <utility>

NumberHistory::NumberHistory(std::string result)
    : m_attributes{.id = ZerezozuCore::makeUuidString(),
                   .createdAt = ZerezozuCore::Date::now(),
                   .updatedAt = ZerezozuCore::Date::now(),
                   .result = std::move(result)} {}

NumberHistory::NumberHistory(Restoring, Attributes attributes)
    : m_attributes(std::move(attributes)) {}

NumberHistory NumberHistory::restored(Attributes attributes) {
    return NumberHistory(Restoring{}, std::move(attributes));
}

std::string NumberHistory::resultText(std::span<const std::uint32_t> numbers) {
    std::string text;
    for (const std::uint32_t number : numbers) {
        // Empty text marks the first number, as each number adds at least one digit. No numbers
        // give an empty text.
        if (!text.empty()) {
            text += ", ";
        }
        text += std::to_string(number);
    }
    return text;
}

QString NumberHistory::description() const {
    return QString::fromStdString(m_attributes.result);
}
