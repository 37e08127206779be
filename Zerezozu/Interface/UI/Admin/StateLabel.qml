import QtQuick
import Zerezozu

// The coloured capsule of a public decision's server state: its name in the state's colour on
// the same colour at a fifth of its strength.
//   state: string   the state's raw value ("pending"); anything else reads as unknown
Item {
    id: label

    property string state: ""

    // Look.color() is no binding of its own: the scheme is passed along so that it is read again.
    readonly property color tint: label.systemColor(ModerationLabels.stateColorName(label.state), Look.dark)

    function systemColor(name: string, dark: bool): color {
        return Look.color(name)
    }

    implicitWidth: text.implicitWidth + 16
    implicitHeight: text.implicitHeight + 4
    width: implicitWidth
    height: implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: text.text

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(label.tint.r, label.tint.g, label.tint.b, 0.2)
    }

    Text {
        id: text
        anchors.centerIn: parent
        text: ModerationLabels.stateText(label.state)
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: label.tint
    }
}
