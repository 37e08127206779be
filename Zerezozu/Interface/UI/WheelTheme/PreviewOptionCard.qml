import QtQuick
import Zerezozu

// A tappable card of a picker row: a preview with a border (2 points of accent colour when
// selected, else 1 point of separator), the check mark in its top-trailing corner when
// selected, and a one-line caption. The card is at most `maxCardWidth` wide, centred in the
// slot it is given; its whole rectangle is the tap target. No animation.
//   preview: Component   what the preview area shows (it fills the area)
Item {
    id: root

    property string title
    property bool isSelected: false
    property real previewAspectRatio: 1
    property real maxCardWidth: 220
    property Component preview
    // What lies around the card (the rounded corners are cut in it).
    property color surroundingColor: Look.systemGroupedBackground

    signal clicked

    readonly property real cardWidth: Math.min(width, maxCardWidth)
    readonly property real cornerRadius: ZerezozuWheelThemeCatalog.cardCornerRadius()

    implicitHeight: card.height

    Accessible.role: Accessible.Button
    Accessible.name: root.title
    Accessible.checkable: true
    Accessible.checked: root.isSelected

    Column {
        id: card
        width: root.cardWidth
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8

        Item {
            id: previewArea
            objectName: "previewArea"
            width: parent.width
            height: width / root.previewAspectRatio

            Loader {
                anchors.fill: parent
                sourceComponent: root.preview
            }
            // Cuts the rounded corners: a ring of the surrounding colour outside the rounded
            // rectangle, just wide enough to cover the square corners (√2 − 1 of the radius),
            // less than the spacing between cards.
            Rectangle {
                readonly property real ring: Math.ceil(root.cornerRadius * 0.42) + 1
                anchors.fill: parent
                anchors.margins: -ring
                radius: root.cornerRadius + ring
                color: "transparent"
                border.width: ring
                border.color: root.surroundingColor
            }
            Rectangle {
                objectName: "cardBorder"
                anchors.fill: parent
                radius: root.cornerRadius
                color: "transparent"
                border.width: root.isSelected ? 2 : 1
                border.color: root.isSelected ? Look.accent : Look.separator
            }
            SymbolIcon {
                objectName: "cardCheck"
                visible: root.isSelected
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 8
                size: 24
                image: "common_check"
                color: Look.accent
            }
        }

        Text {
            objectName: "cardTitle"
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: 17
            color: Look.label
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }

    TapHandler {
        onTapped: root.clicked()
    }
}
