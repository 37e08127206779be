pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Zerezozu

// One design in the coin options: a card with its heads and tails pictures, the accent border
// and the check mark when it is the current design, and its name below.
T.AbstractButton {
    id: cell
    objectName: "coinPreviewCell_" + coin

    property string coin: "panda"
    property string name: ""
    property bool isSelected: false

    topPadding: 8
    bottomPadding: 8
    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight + topPadding + bottomPadding
    Accessible.name: name
    Accessible.selected: isSelected

    contentItem: Column {
        id: content
        spacing: 8

        Rectangle {
            id: card
            width: faces.implicitWidth + 32
            height: faces.implicitHeight + 32
            radius: Look.glass ? 24 : 16
            color: Look.secondarySystemGroupedBackground
            border.width: cell.isSelected ? 2 : 1
            border.color: cell.isSelected ? Look.accent : Look.separator

            Row {
                id: faces
                anchors.centerIn: parent
                spacing: 8
                Repeater {
                    model: ["heads", "tails"]
                    Image {
                        required property string modelData
                        width: 128; height: 128
                        sourceSize.width: 256
                        sourceSize.height: 256
                        source: ImageAssets.source("coin_" + cell.coin + "_" + modelData)
                    }
                }
            }

            SymbolIcon {
                objectName: "selectedCheck"
                visible: cell.isSelected
                anchors { top: parent.top; right: parent.right; margins: 8 }
                image: "common_check"
                size: 24
                color: Look.accent
            }
        }

        Text {
            text: cell.name
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            width: card.width
            font.pixelSize: 17
            color: Look.label
        }
    }
}
