import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// Stands for a messenger's share screen: the link card about to be sent to a chat, the
// timeline, QQ or QZone, with send and cancel; closing the window is no answer.
Window {
    id: window
    objectName: "providerShareCardWindow"

    required property ProviderAppWindows windows
    required property int token
    property string providerName: ""
    property string target: ""
    property string cardTitle: ""
    property string cardDescription: ""
    property string link: ""

    title: window.providerName
    width: 360
    height: 360
    color: Look.systemGroupedBackground
    onClosing: window.windows.answer(window.token, "")

    Column {
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 12

        Text {
            textFormat: Text.PlainText
            text: window.providerName + " — " + window.target
            font.pixelSize: 20
            font.bold: true
            color: Look.label
        }

        Rectangle {
            width: parent.width
            height: card.height + 24
            radius: 12
            color: Look.secondarySystemGroupedBackground

            Column {
                id: card
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 4

                Text {
                    width: parent.width
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    text: window.cardTitle
                    font.pixelSize: 17
                    font.bold: true
                    color: Look.label
                }
                Text {
                    width: parent.width
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    text: window.cardDescription
                    font.pixelSize: 15
                    color: Look.secondaryLabel
                }
                Text {
                    width: parent.width
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    text: window.link
                    font.pixelSize: 13
                    color: Look.tertiaryLabel
                }
            }
        }

        Button {
            objectName: "shareCardSendButton"
            width: parent.width
            text: "Send"
            onClicked: window.windows.answer(window.token, "send")
        }

        Button {
            objectName: "shareCardCancelButton"
            width: parent.width
            text: "Cancel"
            onClicked: window.windows.answer(window.token, "cancel")
        }
    }
}
