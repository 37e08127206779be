import QtQuick
import QtQuick.Templates as T
import Zerezozu

// A secondary button: semibold text in the accent colour on a capsule. From system 26 on,
// clear glass; before, the thin material with a faint border and the press feedback, at half
// opacity when disabled.
//   text: string
//   symbol: string          an optional leading system symbol
//   labelOpacity: real  the label alone (an AsyncActionButton hides it while busy)
//   signal clicked()
T.AbstractButton {
    id: button

    property string symbol: ""

    property real labelOpacity: 1

    readonly property bool glass: Look.glass

    implicitWidth: Math.max(44, content.implicitWidth + 32)
    implicitHeight: 50
    opacity: enabled || glass ? 1 : 0.5
    focusPolicy: Qt.TabFocus
    Accessible.name: text

    Item {
        id: face
        anchors.fill: parent

        Rectangle {
            visible: !button.glass
            anchors.fill: parent
            radius: height / 2
            color: Look.thinMaterial
            border.width: 1
            border.color: Look.hairline
        }

        GlassSurface {
            visible: button.glass
            anchors.fill: parent
            pressed: button.pressed
        }

        Row {
            id: content
            anchors.centerIn: parent
            spacing: 6
            opacity: button.labelOpacity * (button.glass && !button.enabled ? 0.4 : 1)

            SymbolIcon {
                visible: button.symbol !== ""
                anchors.verticalCenter: parent.verticalCenter
                symbol: button.symbol
                size: 20
                color: Look.accent
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: Look.accent
            }
        }
    }

    PressFeedbackModifier {
        target: button.glass ? null : face
        isPressed: button.pressed
    }
}
