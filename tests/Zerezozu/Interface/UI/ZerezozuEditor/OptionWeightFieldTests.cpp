#include "Zerezozu/Interface/UI/ZerezozuEditor/Model/OptionWeightField.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <vector>

namespace {

using OptionWeightField::Edit;

struct EditCase {
    const char *name;
    QString typed;
    Edit expected;
};

TEST(OptionWeightField, typedTextSetsTheWeight) {
    const std::vector<EditCase> cases{
        {"plain number", QStringLiteral("12"), {12.0f, std::nullopt}},
        {"limited to the range, text corrected",
         QStringLiteral("12345"),
         {9999.0f, QStringLiteral("9999")}},
        {"cleared field unsets", QString(), {std::nullopt, std::nullopt}},
        {"digits among letters", QStringLiteral("3a5"), {35.0f, std::nullopt}},
        {"a fraction reads as no integer", QStringLiteral("½"), {1.0f, std::nullopt}},
        {"other scripts' digits", QStringLiteral("٣"), {1.0f, std::nullopt}},
        {"beyond 64 bits", QStringLiteral("99999999999999999999"), {1.0f, std::nullopt}},
        {"no numerals", QStringLiteral("abc"), {std::nullopt, std::nullopt}},
        {"leading zeros", QStringLiteral("007"), {7.0f, std::nullopt}},
        {"a minus is no numeral", QStringLiteral("-5"), {5.0f, std::nullopt}},
    };
    for (const EditCase &c : cases) {
        EXPECT_EQ(OptionWeightField::edit(c.typed), c.expected) << c.name;
    }
}

TEST(OptionWeightField, keysTypeDigitsOnly) {
    struct Case {
        QString text;
        Qt::KeyboardModifiers modifiers;
        bool accepted;
    };
    const Case cases[] = {
        {QStringLiteral("7"), Qt::NoModifier, true},
        {QStringLiteral("0"), Qt::KeypadModifier, true},
        {QStringLiteral("."), Qt::NoModifier, false},
        {QStringLiteral(","), Qt::KeypadModifier, false},
        {QStringLiteral("-"), Qt::NoModifier, false},
        {QStringLiteral("a"), Qt::ShiftModifier, false},
        {QStringLiteral(" "), Qt::NoModifier, false},
        {QStringLiteral("٣"), Qt::NoModifier, false},     // another script's digit
        {QString(), Qt::NoModifier, true},                // arrows, Home
        {QStringLiteral("\b"), Qt::NoModifier, true},     // Backspace
        {QString(QChar(0x7f)), Qt::NoModifier, true},     // Delete
        {QStringLiteral("v"), Qt::ControlModifier, true}, // paste
        {QString(QChar(0x16)), Qt::ControlModifier, true},
        {QStringLiteral("\r"), Qt::NoModifier, true}, // Return
    };
    for (const Case &c : cases) {
        EXPECT_EQ(OptionWeightField::acceptsTypedKey(c.text, c.modifiers), c.accepted)
            << c.text.toStdString() << " " << c.modifiers.toInt();
    }
}

TEST(OptionWeightField, fieldFollowsTheStoredWeightOnlyWhenItChanges) {
    // 007 over a weight of 5 becomes 7 and shows 7; over a weight of 7 the typed text stays.
    EXPECT_EQ(OptionWeightField::textAfterWeightChange(5.0f, 7.0f), QStringLiteral("7"));
    EXPECT_EQ(OptionWeightField::textAfterWeightChange(7.0f, 7.0f), std::nullopt);
    EXPECT_EQ(OptionWeightField::textAfterWeightChange(3.0f, std::nullopt), QString());
    EXPECT_EQ(OptionWeightField::textAfterWeightChange(std::nullopt, std::nullopt), std::nullopt);
    EXPECT_EQ(OptionWeightField::textAfterWeightChange(std::nullopt, 5.0f), QStringLiteral("5"));
}

TEST(OptionWeightField, storedWeightShowsItsWholePart) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const std::vector<std::pair<std::optional<float>, QString>> cases{
        {std::nullopt, QString()},
        {2.9f, QStringLiteral("2")},
        {0.0f, QStringLiteral("0")},
        {9999.0f, QStringLiteral("9999")},
        {nan, QString()},
        {infinity, QString()},
        {1e30f, QString::number(std::trunc(static_cast<double>(1e30f)), 'f', 0)},
    };
    for (const auto &[weight, text] : cases) {
        EXPECT_EQ(OptionWeightField::textForWeight(weight), text)
            << (weight ? std::to_string(*weight) : "none");
    }
}

TEST(OptionWeightField, shareText) {
    const std::vector<std::pair<std::optional<float>, QString>> cases{
        {std::nullopt, "-"}, {0.0f, "0%"},    {0.4f, "<1%"},    {1.9f, "1%"},
        {12.7f, "12%"},      {99.2f, ">99%"}, {100.0f, "100%"},
    };
    for (const auto &[p, text] : cases) {
        EXPECT_EQ(OptionWeightField::shareText(p), text);
    }
    EXPECT_EQ(OptionWeightField::probability(true, std::nullopt, 4.0f), 25.0f);
    EXPECT_EQ(OptionWeightField::probability(false, 1.0f, 4.0f), std::nullopt);
    EXPECT_EQ(OptionWeightField::probability(true, 1.0f, 0.0f), std::nullopt);
}

} // namespace
