import QtQuick
import Zerezozu

// A list cell on a rounded card: default padding all round, full width, at least 60 high,
// content at the leading edge, clipped to a rounded rectangle of 24 from system 26 on, 16
// before, over the grouped background.
//   content (default): the cell's items; the first one is laid out
//   backgroundColor: color   the card colour; default: the secondary system grouped background
Item {
    id: cell

    default property alias content: holder.data
    property color backgroundColor: Look.secondarySystemGroupedBackground
    readonly property real cornerRadius: Look.glass ? 24 : 16
    readonly property Item contentItem: holder.children.length > 0 ? holder.children[0] : null

    implicitWidth: (contentItem ? contentItem.implicitWidth : 0) + 32
    implicitHeight: Math.max(60, (contentItem ? contentItem.implicitHeight : 0) + 32)

    Rectangle {
        objectName: "cellCard"
        anchors.fill: parent
        radius: cell.cornerRadius
        color: cell.backgroundColor
    }

    Item {
        id: holder
        x: 16
        y: 16
        width: parent.width - 32
        height: parent.height - 32

        Binding {
            target: cell.contentItem
            property: "y"
            value: (holder.height - (cell.contentItem ? cell.contentItem.height : 0)) / 2
            when: cell.contentItem !== null
        }
    }
}
