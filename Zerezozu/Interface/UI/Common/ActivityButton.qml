import QtQuick
import QtQuick.Templates as T
import Zerezozu

// A tile with an icon above a caption, as in share panels and option sheets. The tile is
// 64 × 64 and always filled with the secondary grouped background; the caption wraps, centred,
// within 64 under it.
//   type: string            "primary" (the image fitted into a rounded square) or "secondary"
//                           (a glyph of 48 on a circle)
//   icon.source: url        the image; or
//   symbol: string          a system symbol; or
//   image: string           an image asset of the app
//   text: string            the caption, already localised
//   backgroundColor: var    accepted and not drawn (the tile colour does not change)
//   signal clicked()
T.AbstractButton {
    id: button

    property string type: "primary"
    property string symbol: ""
    property string image: ""
    property var backgroundColor: undefined

    readonly property bool primary: type !== "secondary"

    implicitWidth: 64
    implicitHeight: 64 + 6 + caption.implicitHeight
    focusPolicy: Qt.TabFocus
    Accessible.name: text

    Rectangle {
        id: tile
        width: 64
        height: 64
        anchors.horizontalCenter: parent.horizontalCenter
        radius: button.primary ? (Look.glass ? 16 : 12) : 32
        color: Look.secondarySystemGroupedBackground
        opacity: button.pressed ? 0.6 : 1

        SymbolIcon {
            anchors.centerIn: parent
            symbol: button.symbol
            image: button.image
            icon: button.icon.source
            size: button.primary ? 56 : 40
            tinted: button.symbol !== "" || ImageAssets.glyph(button.image) !== "" || !button.primary
            color: Look.label
        }
    }

    Text {
        id: caption
        y: tile.height + 6
        width: 64
        anchors.horizontalCenter: parent.horizontalCenter
        text: button.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 12
        color: Look.label
    }
}
