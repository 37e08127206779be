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
    // The card holds the two faces side by side.
    readonly property real faceSize: 128
    readonly property real cardWidth: 2 * faceSize + 8 + 32

    topPadding: 8
    bottomPadding: 8
    implicitWidth: implicitContentWidth
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    Accessible.name: name
    Accessible.selected: isSelected

    contentItem: Column {
        spacing: 8

        Rectangle {
            width: cell.cardWidth
            height: cell.faceSize + 32
            radius: Look.glass ? 24 : 16
            color: Look.secondarySystemGroupedBackground
            border.width: cell.isSelected ? 2 : 1
            border.color: cell.isSelected ? Look.accent : Look.separator

            Row {
                anchors.centerIn: parent
                spacing: 8
                Repeater {
                    model: ["heads", "tails"]
                    Image {
                        required property string modelData
                        width: cell.faceSize; height: cell.faceSize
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
            width: cell.cardWidth
            font.pixelSize: 17
            color: Look.label
        }
    }
}
