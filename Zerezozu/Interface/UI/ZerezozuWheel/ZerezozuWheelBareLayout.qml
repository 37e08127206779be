import QtQuick
import Zerezozu

// A wheel without a theme layout (a palette card): the wheel alone with the standard padding,
// over the system background.
ZerezozuWheelThemeLayout {
    id: root

    readonly property real padding: 16

    Rectangle {
        anchors.fill: parent
        color: Look.systemBackground
    }

    onWheelChanged: place()
    onWidthChanged: place()
    onHeightChanged: place()
    Component.onCompleted: place()

    // Placed by hand, not anchored: the wheel moves into another layout when the card changes.
    function place() {
        if (!root.wheel)
            return
        root.wheel.parent = root
        root.wheel.x = root.padding
        root.wheel.y = root.padding
        root.wheel.width = Math.max(0, root.width - 2 * root.padding)
        root.wheel.height = Math.max(0, root.height - 2 * root.padding)
    }
}
