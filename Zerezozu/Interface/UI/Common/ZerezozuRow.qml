import QtQuick
import Zerezozu

// The frame of every settings-style row: leading content, a flexible gap of at least 8,
// trailing content and an optional disclosure chevron, on the form cell background (full
// width, at least 60 high, the default side padding). The whole row takes taps.
//   leading: Item                  shown at the leading edge; shortened first when space is short
//   trailing: Item                 shown at the trailing edge at its implicit size
//   trailingMaximumWidth: real     the most the trailing content may take when laid out
//   showDisclosureIndicator: bool  the chevron after the trailing content
//   backgroundColor: color         the cell colour (secondary system grouped background)
//   signal clicked()               a tap anywhere on the row, the gap included
Item {
    id: root

    property Item leading: null
    property Item trailing: null
    property real trailingMaximumWidth: Infinity
    property bool showDisclosureIndicator: false
    property color backgroundColor: Look.secondarySystemGroupedBackground
    readonly property bool pressed: tapArea.pressed
    readonly property real padding: 16

    signal clicked()

    readonly property real chevronWidth: showDisclosureIndicator ? chevron.width - 12 : 0
    readonly property real trailingWidth: trailing ? Math.min(trailing.implicitWidth,
                                                              trailingMaximumWidth) : 0
    readonly property real spacing: 8

    // The natural width, uncapped: a cap that follows the row's width must not feed back into it.
    implicitWidth: 2 * padding + (leading ? leading.implicitWidth : 0) + 8
                   + (trailing ? trailing.implicitWidth : 0)
                   + (showDisclosureIndicator ? spacing + chevronWidth : 0)
    implicitHeight: Math.max(60, (leading ? leading.implicitHeight : 0) + 16,
                             (trailing ? trailing.implicitHeight : 0) + 16)

    onLeadingChanged: if (leading) leading.parent = leadingHolder
    onTrailingChanged: if (trailing) trailing.parent = trailingHolder

    Rectangle {
        anchors.fill: parent
        color: root.backgroundColor
    }

    MouseArea {
        id: tapArea
        anchors.fill: parent
        onClicked: root.clicked()
    }

    Item {
        id: trailingHolder
        anchors.right: root.showDisclosureIndicator ? chevronHolder.left : parent.right
        anchors.rightMargin: root.showDisclosureIndicator ? root.spacing : root.padding
        anchors.verticalCenter: parent.verticalCenter
        width: root.trailingWidth
        height: root.trailing ? root.trailing.implicitHeight : 0

        Binding {
            target: root.trailing
            property: "width"
            value: trailingHolder.width
            when: root.trailing !== null
        }
        Binding {
            target: root.trailing
            property: "height"
            value: trailingHolder.height
            when: root.trailing !== null
        }
    }

    Item {
        id: leadingHolder
        x: root.padding
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, Math.min(root.leading ? root.leading.implicitWidth : 0,
                                    trailingHolder.x - 8 - x))
        height: root.leading ? root.leading.implicitHeight : 0

        Binding {
            target: root.leading
            property: "width"
            value: leadingHolder.width
            when: root.leading !== null
        }
        Binding {
            target: root.leading
            property: "height"
            value: leadingHolder.height
            when: root.leading !== null
        }
    }

    // The chevron reaches 6 into the space on each side of it.
    Item {
        id: chevronHolder
        visible: root.showDisclosureIndicator
        anchors.right: parent.right
        anchors.rightMargin: root.padding
        anchors.verticalCenter: parent.verticalCenter
        width: root.chevronWidth
        height: chevron.height

        SymbolIcon {
            id: chevron
            anchors.centerIn: parent
            materialIcon: "chevron_right"
            size: 24
            color: Look.tertiaryLabel
        }
    }
}
