import QtQuick
import Zerezozu

// The glass look of the newer system, drawn with plain fills and gradients (no blur, which
// would need shaders): a translucent body, a bright rim, a sheen on the upper half and a soft
// shadow. Tinted glass carries its tint through the body.
//   radius: real        corner radius (height / 2 for a capsule, the default)
//   tint: color         "transparent" for clear glass
//   prominent: bool     a strongly tinted, opaque-looking body (prominent glass buttons)
//   pressed: bool       glass reacts to touches by brightening
Item {
    id: glass

    property real radius: height / 2
    property color tint: "transparent"
    property bool prominent: false
    property bool pressed: false

    readonly property bool tinted: tint.a > 0

    // A soft shadow, drawn as rings outside the body: the body is see-through, so nothing
    // may lie under it.
    Rectangle {
        x: -1.5; y: -0.5
        width: parent.width + 3
        height: parent.height + 3
        radius: glass.radius + 1.5
        color: "transparent"
        border.width: 1.5
        border.color: Qt.rgba(0, 0, 0, Look.dark ? 0.28 : 0.05)
    }

    Rectangle {
        id: body
        anchors.fill: parent
        radius: glass.radius
        color: glass.tinted ? Qt.rgba(glass.tint.r, glass.tint.g, glass.tint.b,
                                      glass.prominent ? 0.92 : 0.22)
                            : (Look.dark ? Qt.rgba(0.24, 0.24, 0.26, 0.72)
                                         : Qt.rgba(1, 1, 1, 0.72))
    }

    // The sheen: light from above.
    Rectangle {
        anchors.fill: parent
        radius: glass.radius
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, glass.pressed ? 0.45 : (Look.dark ? 0.16 : 0.40)) }
            GradientStop { position: 0.5; color: Qt.rgba(1, 1, 1, glass.pressed ? 0.12 : 0.02) }
            GradientStop { position: 1.0; color: Qt.rgba(1, 1, 1, Look.dark ? 0.05 : 0.10) }
        }
    }

    // The rim.
    Rectangle {
        anchors.fill: parent
        radius: glass.radius
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, Look.dark ? 0.22 : 0.85)
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: -0.5
        radius: glass.radius + 0.5
        color: "transparent"
        border.width: 0.5
        border.color: Qt.rgba(0, 0, 0, Look.dark ? 0.35 : 0.08)
    }
}
