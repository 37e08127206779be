import QtQuick
import Zerezozu

// One chip of the list's tag filter bar: "#name" in bold on a capsule. Unselected, the tag's
// colour on a neutral capsule; selected, a capsule of the tag's colour with the text in the
// background colour. A tag without a readable colour (and "all") uses the label colour.
//   title: string      the tag's display name
//   tagColor: var      its colour; undefined or null for the label colour
//   selected: bool
//   tappable: bool     false: taps do nothing
//   signal tapped()
Item {
    id: chip

    property string title: ""
    property var tagColor: undefined
    property bool selected: false
    property bool tappable: true

    signal tapped()

    readonly property color colour: tagColor !== undefined && tagColor !== null ? tagColor
                                                                                : Look.label

    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 12

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: chip.selected ? chip.colour : Look.secondarySystemGroupedBackground
        // The hairline outline of the newer systems.
        border.width: Look.isAtLeast(17) ? 0.5 : 0
        border.color: Look.separator
    }

    Text {
        id: label
        anchors.centerIn: parent
        text: chip.title
        textFormat: Text.PlainText
        font.pixelSize: 13
        font.bold: true
        color: chip.selected ? Look.systemBackground : chip.colour
    }

    TapHandler {
        enabled: chip.tappable
        onTapped: chip.tapped()
    }
}
