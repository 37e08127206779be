#pragma once

#include <QString>
#include <Qt>
#include <optional>

// The rules that keep an option row's weight field and the option's stored weight in step, and
// the share text shown beside the field. Pure functions; the row applies them.
namespace OptionWeightField {

// The field's text for a stored weight: empty for none, else the decimal digits of the whole
// part (2.9 shows 2). A stored weight can only be out of range when it was imported: one that
// is not a number or infinite shows an empty field, and a whole part beyond the 64-bit range is
// written out digit by digit instead of being converted.
QString textForWeight(std::optional<float> weight);

// Whether a key that would type `text` may go into the field: the field takes digits only, as
// the number pad it asks for gives them, so a typed "." or "," (which would otherwise vanish
// from the number: "0.5" would read as 5) is refused. Keys that type nothing printable (erasing,
// moving) and shortcuts (with Control, Alt or Meta: paste) go through; text that arrives
// otherwise (pasted, from an input method) is judged by edit() below.
bool acceptsTypedKey(const QString &text, Qt::KeyboardModifiers modifiers);

// What typing `text` into the field does.
struct Edit {
    // The weight to store: none when the text holds no numerals, 1 when its numerals do not
    // read as a whole number, else the number limited to 0...9999.
    std::optional<float> weight;
    // The text the field shows instead of what was typed, when the number had to be limited.
    std::optional<QString> correctedText;

    friend bool operator==(const Edit &, const Edit &) = default;
};
Edit edit(const QString &text);

// The text after the stored weight went from `before` to `after` by any edit: the canonical
// text when it changed, none (the typed text stays) when it did not.
std::optional<QString> textAfterWeightChange(std::optional<float> before,
                                             std::optional<float> after);

// The option's share of the wheel in percent: "-" for none, "<1%" and ">99%" near the ends,
// else the whole percent.
QString shareText(std::optional<float> probability);

// The share in percent of an option with a name and a stored weight among options of
// `totalWeight` in all: none for an empty name, a total of 0 or less, or a result outside
// 0...9999 or not a number.
std::optional<float> probability(bool hasName, std::optional<float> weight, float totalWeight);

} // namespace OptionWeightField
