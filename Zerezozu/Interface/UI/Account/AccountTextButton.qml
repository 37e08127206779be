import QtQuick
import QtQuick.Templates as T
import Zerezozu

// A plain text button of the account screens.
//   text: string
//   color: color
//   bold: bool
//   labelOpacity: real   (an AsyncActionButton hides the label while busy)
T.AbstractButton {
    id: button

    property color color: Look.accent
    property bool bold: false
    property real labelOpacity: 1
    property int horizontalAlignment: Text.AlignHCenter

    implicitWidth: label.implicitWidth + 8
    implicitHeight: Math.max(44, label.implicitHeight)
    focusPolicy: Qt.TabFocus
    Accessible.name: text

    Text {
        id: label
        anchors.fill: parent
        horizontalAlignment: button.horizontalAlignment
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        text: button.text
        elide: Text.ElideRight
        font.pixelSize: 17
        font.bold: button.bold
        color: button.color
        opacity: button.labelOpacity * (button.pressed ? 0.4 : 1)
    }
}
