import QtQuick
import QtQuick.Templates as T
import Zerezozu

// The confirm button of a sheet's toolbar. From system 26 on the "checkmark" symbol alone on
// prominent glass tinted with the accent colour; before, the title alone as a text button.
//   title: string     already localised; the accessible name on system 26
//   signal clicked()
T.AbstractButton {
    id: button

    property string title: ""

    readonly property bool glass: Look.glass

    text: title
    implicitWidth: glass ? 44 : Math.max(44, label.implicitWidth + 16)
    implicitHeight: 44
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: title

    GlassSurface {
        visible: button.glass
        anchors.centerIn: parent
        width: 40
        height: 40
        tint: Look.accent
        prominent: true
        pressed: button.pressed
        opacity: button.enabled ? 1 : 0.5
    }

    SymbolIcon {
        visible: button.glass
        anchors.centerIn: parent
        symbol: "checkmark"
        size: 22
        color: "white"
    }

    Text {
        id: label
        visible: !button.glass
        anchors.centerIn: parent
        text: button.title
        textFormat: Text.PlainText
        font.pixelSize: 17
        font.weight: Font.DemiBold
        color: button.enabled ? Look.accent : Look.tertiaryLabel
        opacity: button.pressed ? 0.4 : 1
    }
}
