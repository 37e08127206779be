import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import Zerezozu

// The confirmation of a delete, as an action sheet over the window: the question, one
// destructive "delete" button and a cancel button. Tapping beside it cancels.
//   signal confirmed()   the delete button was tapped (the sheet then closes)
Popup {
    id: sheet

    signal confirmed()

    parent: Overlay.overlay
    modal: true
    dim: true
    width: parent ? Math.min(parent.width - 16, 500) : 300
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height - 8 : 0
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Item {}

    contentItem: Column {
        spacing: 8

        Rectangle {
            width: parent.width
            height: question.implicitHeight + deleteButton.height + 1
            radius: 14
            color: Look.secondarySystemGroupedBackground

            Column {
                anchors.fill: parent

                Text {
                    id: question
                    width: parent.width
                    padding: 14
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    //% "Are you sure you want to delete it?"
                    text: qsTrId("common_delete_confirm")
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: Look.secondaryLabel
                }

                Rectangle {
                    width: parent.width
                    height: 1
                    color: Look.separator
                }

                AbstractButton {
                    id: deleteButton
                    objectName: "confirmDeleteButton"
                    width: parent.width
                    height: 56
                    onClicked: {
                        sheet.close()
                        sheet.confirmed()
                    }
                    contentItem: Text {
                        //% "Delete"
                        text: qsTrId("common_delete")
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 20
                        color: Look.systemRed
                    }
                }
            }
        }

        AbstractButton {
            objectName: "cancelDeleteButton"
            width: parent.width
            height: 56
            onClicked: sheet.close()
            background: Rectangle {
                radius: 14
                color: Look.secondarySystemGroupedBackground
            }
            contentItem: Text {
                //% "Cancel"
                text: qsTrId("common_cancel")
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 20
                font.bold: true
                color: Look.accent
            }
        }
    }
}
