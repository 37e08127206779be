pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// A pop-up menu in the system's look: a rounded panel of the grouped background's colour with a
// soft shadow, in the light and the dark scheme. Its items are ListMenuItem and
// ListMenuSeparator.
Menu {
    id: menu

    readonly property real cornerRadius: 13

    topPadding: 6
    bottomPadding: 6

    background: Rectangle {
        implicitWidth: 250
        radius: menu.cornerRadius
        color: Look.dark ? Look.systemGray5 : Look.secondarySystemGroupedBackground
        border.width: Look.dark ? 0 : 0.5
        border.color: Look.separator

        // A shadow without effects: a few widening, fading outlines.
        Repeater {
            model: 4
            Rectangle {
                required property int index
                z: -1
                anchors.fill: parent
                anchors.margins: -(index + 1) * 2
                radius: menu.cornerRadius + (index + 1) * 2
                color: "transparent"
                border.width: 2
                border.color: Qt.rgba(0, 0, 0, (Look.dark ? 0.25 : 0.05) * (4 - index) / 4)
            }
        }
    }
}
