import QtQuick
import QtQuick.Window
import Zerezozu

Window {
    id: window

    width: 390
    height: 844
    visible: true
    title: "Wheelwise"
    color: "#F2F2F7"

    // The window's presentation layer: its children are the root screen; sheets, alerts and
    // toasts are shown over them.
    PresentationHost {
        id: presentationHost
        objectName: "presentationHost"
        anchors.fill: parent

        Text {
            anchors.centerIn: parent
            text: window.title
            textFormat: Text.PlainText
            font.pixelSize: 28
            font.weight: Font.DemiBold
            color: "#1C1C1E"
        }
    }
}
