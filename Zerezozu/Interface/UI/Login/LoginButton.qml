import QtQuick
import QtQuick.Templates as T
import Zerezozu

// One provider's button: its icon (a template image takes the label colour) and its title in
// bold, on a full-width capsule of the secondary grouped background.
//   image: string    the icon's image asset
//   tinted: bool     drawn as a template
//   text: string
//   labelOpacity: real
T.AbstractButton {
    id: button

    property string image: ""
    property bool tinted: false
    property real labelOpacity: 1

    implicitWidth: Math.max(44, row.implicitWidth + 32)
    implicitHeight: 60
    focusPolicy: Qt.TabFocus
    Accessible.name: text

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Look.secondarySystemGroupedBackground
        opacity: button.pressed ? 0.7 : 1
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        opacity: button.labelOpacity

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            image: button.image
            tinted: button.tinted
            color: Look.label
            size: 22
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: button.text
            font.pixelSize: 17
            font.bold: true
            color: Look.label
        }
    }
}
