import QtQuick
import QtQuick.Templates as T
import Zerezozu

// A screen's primary, full-width button: bold white text on a capsule of the accent colour
// (red for a destructive button), at least 60 high. Give it the container's width. From
// system 26 on the capsule is tinted glass that reacts to touches; before, a filled capsule
// with the press feedback. A disabled button looks the same as an enabled one.
//   text: string
//   tintColor: var          overrides the capsule colour (wins over red); undefined: none
//   foregroundColor: var    the text colour; undefined: white
//   destructive: bool
//   labelOpacity: real  the label alone (an AsyncActionButton hides it while busy)
//   signal clicked()
T.AbstractButton {
    id: button

    property var tintColor: undefined
    property var foregroundColor: undefined
    property bool destructive: false

    property real labelOpacity: 1

    readonly property bool glass: Look.glass
    readonly property color tint: tintColor !== undefined && tintColor !== null ? tintColor
                                : destructive ? Look.systemRed : Look.accent

    implicitWidth: Math.max(44, label.implicitWidth + 32)
    implicitHeight: 60
    focusPolicy: Qt.TabFocus
    Accessible.name: text

    Item {
        id: face
        anchors.fill: parent

        Rectangle {
            visible: !button.glass
            anchors.fill: parent
            radius: height / 2
            color: button.tint
        }

        GlassSurface {
            visible: button.glass
            anchors.fill: parent
            tint: button.tint
            prominent: true
            pressed: button.pressed
        }

        Text {
            id: label
            opacity: button.labelOpacity
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 32)
            text: button.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 17
            font.bold: true
            color: button.foregroundColor !== undefined && button.foregroundColor !== null
                   ? button.foregroundColor : "white"
        }
    }

    PressFeedbackModifier {
        target: button.glass ? null : face
        isPressed: button.pressed
    }
}
