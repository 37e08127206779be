pragma ComponentBehavior: Bound

import QtQuick
import Zerezozu

// One dot of the finger guide's scene: a 60-point disc that springs from half size when it
// comes on screen and then turns once every 4 s; when selected, 16 small dots orbit it.
//   color: color
//   selected: bool
Item {
    id: dot

    property color color: Look.systemBlue
    property bool selected: false
    property real dotScale: 0.5

    objectName: "touchDot"
    width: 60
    height: 60

    Item {
        id: turning
        anchors.fill: parent

        Rectangle {
            anchors.centerIn: parent
            width: 60
            height: 60
            radius: 30
            color: dot.color
            scale: dot.dotScale
        }

        Repeater {
            model: dot.selected ? 16 : 0
            delegate: Rectangle {
                required property int index
                readonly property real angle: index * Math.PI / 8
                width: 8
                height: 8
                radius: 4
                color: dot.color
                x: turning.width / 2 + 38 * Math.cos(angle) - 4
                y: turning.height / 2 + 38 * Math.sin(angle) - 4
            }
        }

        RotationAnimation on rotation {
            from: 0; to: 360; duration: 4000; loops: Animation.Infinite
        }
    }

    NumberAnimation {
        id: grow
        target: dot; property: "dotScale"; to: 1.0
        duration: 300; easing.type: Easing.OutBack; easing.overshoot: 2.5
    }
    Component.onCompleted: grow.start()
}
