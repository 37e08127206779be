import QtQuick
import QtQuick.Templates as T
import Zerezozu

// The close button of a screen's toolbar: the close mark alone, named "common_close" for
// accessibility. From system 26 on a glass circle with the "xmark" symbol; before, the close
// mark in the accent colour.
//   signal clicked()
T.AbstractButton {
    id: button

    readonly property bool glass: Look.glass

    //% "Close"
    text: qsTrId("common_close")
    implicitWidth: 44
    implicitHeight: 44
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

    SymbolIcon {
        anchors.centerIn: parent
        symbol: "xmark"
        size: button.glass ? 22 : 24
        color: button.glass ? Look.label : Look.accent
        opacity: !button.glass && button.pressed ? 0.4 : 1
    }
}
