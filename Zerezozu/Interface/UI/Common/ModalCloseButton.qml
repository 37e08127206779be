import QtQuick
import QtQuick.Templates as T
import Zerezozu

// The close button of modal sheets. From system 26 on a glass circle with the "xmark"
// symbol; before, a grey disc of 30 with a small close mark.
//   signal clicked()
T.AbstractButton {
    id: button

    readonly property bool glass: Look.glass

    //% "Close"
    text: qsTrId("common_close")
    implicitWidth: glass ? 44 : 30
    implicitHeight: glass ? 44 : 30
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: text

    GlassSurface {
        visible: button.glass
        anchors.centerIn: parent
        width: 40
        height: 40
        pressed: button.pressed
    }

    Rectangle {
        visible: !button.glass
        anchors.centerIn: parent
        width: 30
        height: 30
        radius: 15
        color: Look.tertiarySystemFill
        opacity: button.pressed ? 0.6 : 1

        SymbolIcon {
            anchors.centerIn: parent
            materialIcon: "close"
            size: 18
            color: Look.secondaryLabel
        }
    }

    SymbolIcon {
        visible: button.glass
        anchors.centerIn: parent
        symbol: "xmark"
        size: 22
        color: Look.label
    }
}
