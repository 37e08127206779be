import QtQuick
import QtQuick.Templates as T
import Zerezozu

// A text button of a navigation bar, in the accent colour while enabled.
//   text: string        the title
//   prominent: bool     semibold, as the bar's confirming button
T.AbstractButton {
    id: button

    property bool prominent: false

    implicitWidth: label.implicitWidth + 16
    implicitHeight: 44
    Accessible.role: Accessible.Button
    Accessible.name: text

    contentItem: Text {
        id: label
        text: button.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 17
        font.weight: button.prominent ? Font.DemiBold : Font.Normal
        color: button.enabled ? Look.accent : Look.tertiaryLabel
    }
}
