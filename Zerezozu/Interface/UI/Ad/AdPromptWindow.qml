import QtQuick
import QtQuick.Window
import Zerezozu

// A question in a small window of its own: a title, a message and two choices, the first the
// prominent one. The window answers its request once.
Window {
    id: promptWindow

    required property AdPromptRequest request
    property string heading
    property string message
    property string yesTitle
    property string noTitle

    width: 320
    height: Math.max(220, content.implicitHeight + 32)
    minimumWidth: 280
    modality: Qt.ApplicationModal
    flags: Qt.Dialog
    visible: false
    title: heading
    color: Look.alertBackground

    Column {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 16
        spacing: 12

        Text {
            width: parent.width
            text: promptWindow.heading
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: Look.label
        }
        Text {
            width: parent.width
            text: promptWindow.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 13
            color: Look.label
        }
        Item {
            width: 1
            height: 4
        }
        PromptButton {
            objectName: "promptYesButton"
            title: promptWindow.yesTitle
            prominent: true
            onTapped: promptWindow.request.answer(true)
        }
        PromptButton {
            objectName: "promptNoButton"
            title: promptWindow.noTitle
            onTapped: promptWindow.request.answer(false)
        }
    }

    component PromptButton: Rectangle {
        id: button
        property string title
        property bool prominent: false
        signal tapped

        width: parent ? parent.width : 0
        height: 44
        radius: 12
        color: prominent ? Look.accent : Look.tertiarySystemFill
        opacity: tap.pressed ? 0.7 : 1

        Text {
            anchors.centerIn: parent
            text: button.title
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.weight: button.prominent ? Font.DemiBold : Font.Normal
            color: button.prominent ? "white" : Look.accent
        }
        MouseArea {
            id: tap
            anchors.fill: parent
            onClicked: button.tapped()
        }
    }
}
