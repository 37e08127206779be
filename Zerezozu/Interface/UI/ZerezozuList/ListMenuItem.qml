import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zerezozu

// One item of a ListMenu: its title and, at the trailing end, a system symbol or an image asset
// of the app; destructive items are red.
//   symbol: string       a system symbol name, or "" for none
//   image: string        an image asset's name, or "" for none (when there is no symbol)
//   destructive: bool
MenuItem {
    id: item

    property string symbol: ""
    property string image: ""
    property bool destructive: false

    readonly property color foreground: destructive ? Look.systemRed : Look.label

    implicitHeight: 44
    leftPadding: 16
    rightPadding: 16

    contentItem: RowLayout {
        spacing: 12

        Text {
            Layout.fillWidth: true
            text: item.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 17
            color: item.foreground
        }

        SymbolIcon {
            visible: item.symbol !== "" || item.image !== ""
            symbol: item.symbol
            image: item.image
            size: 18
            color: item.foreground
        }
    }

    indicator: Item {}
    arrow: Item {}

    background: Rectangle {
        color: item.down || item.highlighted ? Look.systemFill : "transparent"
    }
}
