import QtQuick
import Zerezozu

// The cell of a form row: the content with the default side padding, the full width, at least
// 60 high and vertically centred, on `background` (the whole cell, padding included, takes taps
// when the content handles them).
//   content (default): the cell's items; the first one is laid out
//   backgroundColor: color   default: the secondary system grouped background
Item {
    id: cell

    default property alias content: holder.data
    property color backgroundColor: Look.secondarySystemGroupedBackground
    readonly property Item contentItem: holder.children.length > 0 ? holder.children[0] : null

    implicitWidth: (contentItem ? contentItem.implicitWidth : 0) + 32
    implicitHeight: Math.max(60, contentItem ? contentItem.implicitHeight : 0)

    Rectangle {
        anchors.fill: parent
        color: cell.backgroundColor
    }

    Item {
        id: holder
        x: 16
        width: parent.width - 32
        height: parent.height

        Binding {
            target: cell.contentItem
            property: "width"
            value: holder.width
            when: cell.contentItem !== null
        }
        Binding {
            target: cell.contentItem
            property: "y"
            value: (holder.height - (cell.contentItem ? cell.contentItem.height : 0)) / 2
            when: cell.contentItem !== null
        }
    }
}
