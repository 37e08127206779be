pragma ComponentBehavior: Bound

import QtQuick
import Zerezozu

// A section of a grouped form: an optional header, the rows on one rounded card with a hairline
// between shown rows, an optional footer (text, or any item).
//   header: string, footer: string
//   footerItem: Item                shown under the card instead of `footer`
//   default rows                    the rows, top to bottom
Column {
    id: section

    property string header: ""
    property string footer: ""
    property Item footerItem: null
    default property alias rows: card.data

    width: parent ? parent.width : 0
    spacing: 6

    onFooterItemChanged: if (footerItem) footerItem.parent = footerHolder

    Text {
        visible: section.header !== ""
        x: 32
        width: section.width - 64
        text: section.header.toUpperCase()
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 13
        color: Look.secondaryLabel
    }

    Rectangle {
        id: cardBackground

        // The rows on show: a Repeater among the rows is a visible child of no height.
        readonly property var shownRows: {
            const rows = []
            for (let i = 0; i < card.visibleChildren.length; ++i) {
                if (card.visibleChildren[i].height > 0)
                    rows.push(card.visibleChildren[i])
            }
            return rows
        }

        x: 16
        width: section.width - 32
        height: card.height
        radius: 10
        clip: true
        color: Look.secondarySystemGroupedBackground

        Column {
            id: card
            width: parent.width
            onChildrenChanged: {
                for (let i = 0; i < children.length; ++i) {
                    const row = children[i]
                    row.width = Qt.binding(() => card.width)
                }
            }
        }

        Repeater {
            model: Math.max(0, cardBackground.shownRows.length - 1)
            Rectangle {
                required property int index
                objectName: "rowSeparator"
                x: 16
                y: cardBackground.shownRows[index].y + cardBackground.shownRows[index].height - height
                width: card.width - x
                height: 1
                color: Look.separator
            }
        }
    }

    Text {
        visible: section.footer !== "" && !section.footerItem
        x: 32
        width: section.width - 64
        text: section.footer
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 13
        color: Look.secondaryLabel
    }

    Item {
        id: footerHolder
        visible: section.footerItem !== null
        x: 32
        width: section.width - 64
        height: section.footerItem ? section.footerItem.implicitHeight : 0
    }
}
