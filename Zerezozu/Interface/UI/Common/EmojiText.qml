import QtQuick

// Text that shows emoji (a decision's icon, the picker's cells, a finger's marker). It is drawn
// with the colour emoji font first: the app's own font has monochrome outlines of many faces,
// and a sequence joined with zero-width joiners (a family, a profession, a skin tone) stays one
// picture only when one font shapes all of it. Characters the emoji font lacks fall back to the
// system's fonts as in any text.
Text {
    textFormat: Text.PlainText
    font.family: "Noto Color Emoji"
}
