pragma ComponentBehavior: Bound

import QtQuick
import Zerezozu

// The marker of one finger (or, in tap mode, of one tap): a coloured disc that pops in, turns
// once every 4 s, pulses while it waits, grows a ring of orbiting dots when it is picked and
// fades when it is not. Drawn about its centre; it takes no touches.
//   touchColor: color          the touch's colour
//   touchState: int            TouchDotState: 0 normal, 1 highlighted, 2 dimmed
//   emoji: string              shown in the tap style only
//   style: string              "touch" (120 points) or "tap" (60 points, with the emoji)
//   numberOfOrbitingDots: int  the dots around a highlighted marker
Item {
    id: marker

    property color touchColor: Look.accent
    property int touchState: 0
    property string emoji: ""
    property string style: "touch"
    property int numberOfOrbitingDots: 16

    readonly property bool isTap: style === "tap"
    readonly property real discDiameter: isTap ? 60 : 120
    readonly property real dotDiameter: isTap ? 8 : 12
    readonly property real orbitRadius: isTap ? 38 : 72
    readonly property bool normal: touchState === 0
    readonly property bool highlighted: touchState === 1
    readonly property bool dimmed: touchState === 2
    readonly property color markerColor: dimmed ? Look.secondaryLabel : touchColor

    // The marker's own animated values, with their starting values.
    property real rotationAngle: 0
    property real pulseScale: 1.0
    property real pulseOpacity: 0.5

    objectName: "fingerView"
    width: discDiameter
    height: discDiameter
    scale: 0.5

    Item {
        id: turning
        anchors.fill: parent
        rotation: marker.rotationAngle

        Rectangle {
            id: pulseRing
            objectName: "pulseRing"
            visible: marker.normal
            anchors.centerIn: parent
            width: marker.discDiameter
            height: width
            radius: width / 2
            color: Qt.rgba(marker.touchColor.r, marker.touchColor.g, marker.touchColor.b, 0.5)
            scale: marker.pulseScale
            opacity: marker.pulseOpacity

            // The pulse starts the first time the ring is shown; its values are never set back.
            property bool started: false
            function start() {
                if (started || !visible)
                    return
                started = true
                pulse.start()
            }
            onVisibleChanged: {
                if (!visible && pulse.running) {
                    pulse.stop()
                    marker.pulseScale = 2.0
                    marker.pulseOpacity = 0
                }
                start()
            }
            Component.onCompleted: start()
        }

        Rectangle {
            objectName: "disc"
            anchors.centerIn: parent
            width: marker.discDiameter
            height: width
            radius: width / 2
            color: marker.markerColor
            opacity: marker.highlighted ? 1.0 : marker.dimmed ? 0.3 : 0.7
        }

        Repeater {
            objectName: "orbitingDots"
            model: marker.highlighted ? marker.numberOfOrbitingDots : 0
            delegate: Rectangle {
                required property int index
                width: marker.dotDiameter
                height: width
                radius: width / 2
                color: marker.markerColor
                readonly property real angle: index * (2 * Math.PI / marker.numberOfOrbitingDots)
                x: turning.width / 2 + marker.orbitRadius * Math.cos(angle) - width / 2
                y: turning.height / 2 + marker.orbitRadius * Math.sin(angle) - height / 2
            }
        }
    }

    EmojiText {
        objectName: "emoji"
        visible: marker.isTap
        anchors.centerIn: parent
        text: marker.emoji
        font.pixelSize: 32
        opacity: marker.dimmed ? 0.3 : 1.0
    }

    ParallelAnimation {
        id: pulse
        loops: Animation.Infinite
        NumberAnimation {
            target: marker; property: "pulseScale"; from: 1.0; to: 2.0
            duration: 1000; easing.type: Easing.InOutQuad
        }
        NumberAnimation {
            target: marker; property: "pulseOpacity"; from: 0.5; to: 0
            duration: 1000; easing.type: Easing.InOutQuad
        }
    }

    // Pops in from half size with an overshoot, then turns without end.
    NumberAnimation {
        id: popIn
        target: marker; property: "scale"; to: 1.0
        duration: 400; easing.type: Easing.OutBack; easing.overshoot: 2.2
    }
    NumberAnimation {
        id: turn
        target: marker; property: "rotationAngle"; from: 0; to: 360
        duration: 4000; loops: Animation.Infinite
    }

    Component.onCompleted: {
        popIn.start()
        turn.start()
    }
}
