import QtQuick
import Zerezozu

// One button of a row's swipe actions: an icon on the action's tint, full row height.
//   symbol: string   a system symbol
//   title: string    the accessible name
//   tint: color
//   signal triggered()
Rectangle {
    id: action

    property string symbol: ""
    property string title: ""
    property color tint: Look.accent

    signal triggered()

    width: 72
    height: parent ? parent.height : 60
    color: tint
    Accessible.role: Accessible.Button
    Accessible.name: title

    SymbolIcon {
        anchors.centerIn: parent
        symbol: action.symbol
        size: 24
        color: "white"
    }

    MouseArea {
        anchors.fill: parent
        onClicked: action.triggered()
    }
}
