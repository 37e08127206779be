import QtQuick
import Zerezozu

// How a ProgressHud looks: a dark rounded bezel in the middle of its host, holding a spinner
// or a label. It takes no touches: no handler here, and its layer is disabled for input.
Item {
    id: view

    required property ProgressHud hud
    // 0 = gone, 1 = fully shown; driven by the HUD.
    property real progress: 0

    readonly property real margin: 20
    readonly property real outerMargin: 40
    readonly property bool showsText: hud.mode === ProgressHud.Text

    opacity: progress
    visible: progress > 0

    Rectangle {
        id: bezel
        objectName: "bezel"
        anchors.centerIn: parent
        width: Math.max(content.width + 2 * view.margin, view.showsText ? 0 : 100)
        height: Math.max(content.height + 2 * view.margin, view.showsText ? 0 : 100)
        radius: view.hud.cornerRadius
        clip: view.hud.clipsToBounds
        color: Qt.rgba(0.08, 0.08, 0.09, 0.9)
        scale: 0.92 + 0.08 * view.progress

        Item {
            id: content
            anchors.centerIn: parent
            width: view.showsText ? label.width : spinner.width
            height: view.showsText ? label.height : spinner.height

            HudSpinner {
                id: spinner
                anchors.centerIn: parent
                visible: !view.showsText
            }

            Text {
                id: label
                objectName: "label"
                anchors.centerIn: parent
                visible: view.showsText
                width: Math.min(implicitWidth, view.width - 2 * (view.outerMargin + view.margin))
                text: view.hud.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: view.hud.numberOfLines > 0 ? view.hud.numberOfLines
                                                             : 2147483647
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                lineHeight: 1.1
                font.pixelSize: 16
                font.weight: Font.Medium
                color: "white"
            }
        }
    }
}
