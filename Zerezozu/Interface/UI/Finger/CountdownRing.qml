import QtQuick
import QtQuick.Shapes
import Zerezozu

// The dial of the countdown: a ring in the accent colour that empties by a third each second
// about the whole seconds left. 120 × 120 points.
//   currentTime: real   the seconds left
//   duration: real      the countdown's full length
Item {
    id: ring

    property real currentTime: 0
    property real duration: 3
    property real fraction: duration > 0 ? Math.max(0, Math.min(1, currentTime / duration)) : 0

    objectName: "countdownRing"
    width: 120
    height: 120

    Behavior on fraction {
        NumberAnimation { duration: 300; easing.type: Easing.OutCubic }
    }

    Shape {
        anchors.fill: parent
        ShapePath {
            fillColor: "transparent"
            strokeColor: Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.2)
            strokeWidth: 12
            capStyle: ShapePath.FlatCap
            PathAngleArc {
                centerX: ring.width / 2; centerY: ring.height / 2
                radiusX: ring.width / 2 - 6; radiusY: ring.height / 2 - 6
                startAngle: 0; sweepAngle: 360
            }
        }
        ShapePath {
            fillColor: "transparent"
            strokeColor: Look.accent
            strokeWidth: ring.fraction > 0 ? 12 : 0
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.width / 2; centerY: ring.height / 2
                radiusX: ring.width / 2 - 6; radiusY: ring.height / 2 - 6
                // From the top, clockwise.
                startAngle: -90; sweepAngle: 360 * ring.fraction
            }
        }
    }

    Text {
        objectName: "countdownText"
        anchors.centerIn: parent
        text: Math.trunc(ring.currentTime)
        textFormat: Text.PlainText
        font.pixelSize: 34
        font.bold: true
        color: Look.label
    }
}
