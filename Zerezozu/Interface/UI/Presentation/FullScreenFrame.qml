import QtQuick
import Zerezozu

// The frame of a screen that covers the whole window: it slides up from the bottom edge.
Item {
    id: frame

    required property PresentedScreen screen
    required property PresentationHost host
    // 0 = off screen, 1 = in place; driven by the presentation.
    property real progress: 0
    readonly property Item contentHolder: holder

    visible: progress > 0

    Rectangle {
        id: panel
        width: frame.width
        height: frame.height
        y: frame.height * (1 - frame.progress)
        color: "#FFFFFF"
        clip: true

        // Nothing under the cover takes a tap.
        MouseArea {
            anchors.fill: parent
        }

        Item {
            id: holder
            anchors.fill: parent
        }
    }
}
