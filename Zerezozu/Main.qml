import QtQuick
import QtQuick.Window

Window {
    id: window

    width: 390
    height: 844
    visible: true
    title: "Wheelwise"
    color: "#F2F2F7"

    Text {
        anchors.centerIn: parent
        text: window.title
        textFormat: Text.PlainText
        font.pixelSize: 28
        font.weight: Font.DemiBold
        color: "#1C1C1E"
    }
}
