import QtQuick
import Zerezozu

// The small dot that stands for a tag's colour: a 16-point circle; a tag without a colour (the
// clear colour) shows as an empty ring in the secondary colour.
//   color: color   the tag's colour; "transparent" for none
Item {
    id: dot

    property color color: "transparent"
    readonly property bool isClear: dot.color.a === 0

    implicitWidth: 16
    implicitHeight: 16

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: dot.color
        border.width: dot.isClear ? 2 : 0
        border.color: Look.secondaryLabel
    }
}
