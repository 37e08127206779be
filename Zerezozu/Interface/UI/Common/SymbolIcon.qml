import QtQuick
import Platform.Appearance
import Zerezozu

// An icon: a system symbol by name (drawn with the icon font), an image asset of the app by
// name (a glyph of the icon font or an image file) or any image by URL, tinted as a template
// or in its own colours.
//   symbol: string       system symbol name ("xmark", "checkmark"); wins over `image` and `icon`
//   image: string        the app's image asset ("common_options"); wins over `icon`
//   icon: url            any image by URL; used when `symbol` and `image` are empty
//   color: color         tint of a symbol or a template image
//   size: real           the icon's height (and width) in points; default 20
//   tinted: bool         a template (true, default) or the image's own colours (false)
//   materialIcon: string an icon font ligature, for the few shared marks with no symbol name
Item {
    id: root

    property string symbol: ""
    property string image: ""
    property url icon
    property color color: Look.label
    property real size: 20
    property bool tinted: true
    property string materialIcon: ""

    readonly property string glyph: materialIcon !== "" ? materialIcon
                                  : symbol !== "" ? SystemSymbols.glyph(symbol)
                                  : image !== "" ? ImageAssets.glyph(image) : ""
    readonly property url source: glyph !== "" ? ""
                                : image !== "" ? ImageAssets.source(image) : icon

    implicitWidth: size
    implicitHeight: size

    Text {
        visible: root.glyph !== ""
        anchors.centerIn: parent
        text: root.glyph
        textFormat: Text.PlainText
        font.family: SystemSymbols.fontFamily
        font.pixelSize: root.size
        color: root.color
    }

    TemplateImage {
        visible: root.source.toString() !== ""
        anchors.fill: parent
        source: root.source
        tinted: root.tinted
        color: root.color
    }
}
