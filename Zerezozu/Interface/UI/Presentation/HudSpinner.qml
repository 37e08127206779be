import QtQuick

// The turning spinner of the loading indicator: twelve spokes fading round the circle, moving
// on a spoke at a time.
Item {
    id: spinner

    property bool running: visible

    implicitWidth: 37
    implicitHeight: 37

    Item {
        id: wheel
        property int step
        anchors.fill: parent
        rotation: step * 30

        NumberAnimation on step {
            from: 0
            to: 12
            duration: 1000
            loops: Animation.Infinite
            running: spinner.running
        }

        Repeater {
            model: 12
            delegate: Rectangle {
                id: spoke
                required property int index
                x: parent ? (parent.width - width) / 2 : 0
                y: 0
                width: 3.5
                height: parent ? parent.height * 0.29 : 0
                radius: width / 2
                color: "white"
                opacity: 1 - spoke.index / 12 * 0.85
                transform: Rotation {
                    origin.x: 1.75
                    origin.y: spoke.parent ? spoke.parent.height / 2 : 0
                    angle: -spoke.index * 30
                }
            }
        }
    }
}
