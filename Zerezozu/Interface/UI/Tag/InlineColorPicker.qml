pragma ComponentBehavior: Bound

import QtQuick
import Zerezozu

// A horizontal row of colour swatches that scrolls sideways. The swatch equal to the chosen
// colour carries a check mark; a tap chooses the swatch's colour.
//   colors: list of color   the swatches, in order; "transparent" is the clear swatch
//   selectedColor: color    the chosen colour
//   signal picked(color)    a swatch was tapped; the owner stores the colour
Flickable {
    id: picker

    property var colors: []
    property color selectedColor: "transparent"

    signal picked(color color)

    implicitHeight: 32
    contentWidth: swatches.implicitWidth
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: swatches
        spacing: 8
        height: parent.height

        Repeater {
            model: picker.colors

            Item {
                id: swatch

                required property var modelData
                required property int index
                readonly property color swatchColor: modelData
                readonly property bool isClear: swatchColor.a === 0
                readonly property bool isChosen: Qt.colorEqual(swatchColor, picker.selectedColor)

                objectName: "swatch" + index
                width: 32
                height: 32
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined

                Rectangle {
                    x: 2
                    y: 2
                    width: 28
                    height: 28
                    radius: 14
                    color: swatch.swatchColor
                    border.width: swatch.isClear ? 2 : 0
                    border.color: Look.secondaryLabel
                }

                SymbolIcon {
                    anchors.centerIn: parent
                    visible: swatch.isChosen
                    image: "common_checkmark"
                    size: 18
                    color: swatch.isClear ? Look.secondaryLabel : "white"
                }

                TapHandler {
                    onTapped: picker.picked(swatch.swatchColor)
                }
            }
        }
    }
}
