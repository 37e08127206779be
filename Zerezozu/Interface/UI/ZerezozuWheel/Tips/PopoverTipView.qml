import QtQuick
import QtQuick.Controls.Basic
import Platform.Appearance
import Zerezozu

// A tip in a popover above the control it is about: a rounded card with the tip's title and
// message and a close button, and an arrow on its bottom edge pointing at the control. It
// shows while its model presents the tip; the close button closes the tip for good. Place it
// in the item that should hold it, best an ancestor of the target (it lays itself out in its
// parent's coordinates).
//   model: PopoverTipModel   the tip and whether it is up
//   target: Item             the control the arrow points at
Item {
    id: popover

    property PopoverTipModel model
    property Item target

    readonly property real arrowHeight: 8
    readonly property real margin: 16
    // Between the arrow's tip and the target.
    readonly property real gap: 4
    // Where the target's top centre lies in the parent. Summed up the chain of items between
    // them, so the binding follows every one of them as the layout moves them.
    readonly property point anchorPoint: {
        if (!target || !parent)
            return Qt.point(0, 0)
        let x = target.width / 2
        let y = 0
        for (let item = target; item; item = item.parent) {
            if (item === parent)
                return Qt.point(x, y)
            x += item.x
            y += item.y
        }
        // Not inside the parent: where it lies now.
        return target.mapToItem(parent, target.width / 2, 0)
    }

    objectName: "popoverTip"
    visible: model !== null && model.isPresented && target !== null
    width: Math.min(parent ? parent.width - 2 * margin : 320, 340)
    height: card.height + arrowHeight
    x: Math.max(margin, Math.min(anchorPoint.x - width / 2,
                                 (parent ? parent.width : width) - width - margin))
    y: anchorPoint.y - height - gap

    Rectangle {
        id: card
        width: parent.width
        height: content.implicitHeight + 24
        radius: 14
        color: Look.secondarySystemGroupedBackground
        border.width: 1
        border.color: Look.hairline
    }

    // The arrow, a square turned by 45° half under the card, pointing at the target.
    Rectangle {
        width: popover.arrowHeight * 1.6
        height: width
        rotation: 45
        x: Math.max(12, Math.min(popover.anchorPoint.x - popover.x - width / 2,
                                 popover.width - width - 12))
        y: card.height - height / 2 - 1
        color: card.color
        border.width: 1
        border.color: Look.hairline
        z: -1
    }
    Item {
        id: content
        x: 16
        y: 12
        width: card.width - 32
        implicitHeight: Math.max(texts.implicitHeight, closeButton.height)

        Column {
            id: texts
            width: parent.width - closeButton.width - 8
            spacing: 4

            Text {
                objectName: "popoverTipTitle"
                width: parent.width
                text: popover.model ? popover.model.title : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: Look.label
            }
            Text {
                objectName: "popoverTipMessage"
                width: parent.width
                visible: text !== ""
                text: popover.model ? popover.model.message : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: Look.secondaryLabel
            }
        }

        AbstractButton {
            id: closeButton
            objectName: "popoverTipCloseButton"
            anchors.right: parent.right
            width: 24
            height: 24
            //% "Close"
            Accessible.name: qsTrId("common_close")
            contentItem: SymbolIcon {
                symbol: "xmark"
                size: 16
                color: Look.tertiaryLabel
            }
            background: null
            onClicked: {
                if (popover.model)
                    popover.model.close()
            }
        }
    }
}
