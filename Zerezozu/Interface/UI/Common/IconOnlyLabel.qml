import QtQuick
import Zerezozu

// The label of a toolbar or menu button that shows only its icon; the title is not drawn but
// stays the button's accessible name, whatever its length. Put it into a button as its content:
//     T.AbstractButton { contentItem: IconOnlyLabel { title: qsTrId("common_edit"); symbol: "pencil" } }
//   title: string      already localised (or a fixed text)
//   icon: url          an image of the app's resources; or
//   symbol: string     a system symbol
//   color: color       default: the accent colour
//   size: real         default 22
Item {
    id: label

    property string title: ""
    property url icon
    property string symbol: ""
    property string image: ""
    property color color: Look.accent
    property real size: 22

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.StaticText
    Accessible.name: title

    SymbolIcon {
        anchors.centerIn: parent
        icon: label.icon
        symbol: label.symbol
        image: label.image
        size: label.size
        color: label.color
    }
}
