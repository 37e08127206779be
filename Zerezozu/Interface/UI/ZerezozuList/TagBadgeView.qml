import QtQuick
import Zerezozu

// The overlapping coloured dots of a decision row's tags. Takes the room of one 16-point dot;
// the others reach out to its left, the row's first tag leftmost and on top.
//   badges: list of { color, xOffset }   in drawing order (TagColors::badges)
Item {
    id: group

    property var badges: []

    implicitWidth: badges.length > 0 ? 16 : 0
    implicitHeight: 16

    Repeater {
        model: group.badges

        Rectangle {
            required property var modelData
            x: modelData.xOffset
            width: 16
            height: 16
            radius: 8
            color: modelData.color
            border.width: 2
            border.color: Look.secondarySystemGroupedBackground
        }
    }
}
