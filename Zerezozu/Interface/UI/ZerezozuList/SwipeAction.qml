import QtQuick
import QtQuick.Controls.Basic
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

    // The row takes the presses on its swipe items itself (they lie below it), and hands them
    // on only through this attached signal; a MouseArea here would never be pressed.
    SwipeDelegate.onClicked: action.triggered()
}
