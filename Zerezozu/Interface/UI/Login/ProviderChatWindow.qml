import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// Stands for the messenger's customer-service chat with the maker; it only shows which chat was
// opened and closes when the person is done.
Window {
    id: window
    objectName: "providerChatWindow"

    required property ProviderAppWindows windows
    required property int token
    property string providerName: ""
    property string corpID: ""
    property string link: ""

    title: window.providerName
    width: 360
    height: 240
    color: Look.systemGroupedBackground
    onClosing: window.windows.answer(window.token, "")

    Column {
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 12

        Text {
            width: parent.width
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            text: window.providerName + " customer service (" + window.corpID + ")"
            font.pixelSize: 20
            font.bold: true
            color: Look.label
        }
        Text {
            width: parent.width
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            text: window.link
            font.pixelSize: 15
            color: Look.secondaryLabel
        }
        Button {
            objectName: "chatDoneButton"
            width: parent.width
            text: "Done"
            onClicked: window.windows.answer(window.token, "")
        }
    }
}
