import QtQuick
import Platform.Appearance

import Zerezozu

// An icon of the editor drawn with the icon font, by the app's image asset name
// ("option_delete", all of the editor's are glyphs of the font) or a system symbol name
// ("percent").
Text {
    id: icon

    // An image asset of the app, or a system symbol name.
    property string name
    property real size: 22

    text: ImageAssets.contains(name) ? ImageAssets.glyph(name) : SystemSymbols.glyph(name)
    font.family: SystemSymbols.fontFamily
    font.pixelSize: size
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
