import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// One backup in the backup list: its date (with a mark for automatic backups) and a chevron; a
// tap opens it, the trailing swipe deletes it after asking.
//   backup: var                   {id, dateText, isAutomatic}
//   signal opened()
//   signal deleteConfirmed()
SwipeDelegate {
    id: row

    property var backup: ({})

    signal opened()
    signal deleteConfirmed()

    implicitHeight: 52
    padding: 0
    onClicked: row.opened()

    background: Rectangle {
        color: row.pressed ? Look.tertiarySystemFill : Look.secondarySystemGroupedBackground
    }

    contentItem: Item {
        Row {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            width: parent.width - 16 - 40
            spacing: 4

            SymbolIcon {
                objectName: "automaticBackupMark"
                visible: row.backup.isAutomatic === true
                anchors.verticalCenter: parent.verticalCenter
                symbol: "arrow.trianglehead.2.clockwise.rotate.90.circle.fill"
                size: 14
                color: Look.accent
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - (row.backup.isAutomatic === true ? 18 : 0)
                text: row.backup.dateText ?? ""
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideMiddle
                font.pixelSize: 17
                color: Look.label
            }
        }

        SymbolIcon {
            anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
            image: "common_disclosure"
            size: 24
            color: Look.tertiaryLabel
        }
    }

    swipe.right: SwipeActions {
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }

        SwipeAction {
            objectName: "backupSwipeDelete"
            symbol: "trash"
            //% "Delete"
            title: qsTrId("common_delete")
            tint: Look.systemRed
            onTriggered: {
                row.swipe.close()
                confirmation.open()
            }
        }
    }

    DeleteConfirmation {
        id: confirmation
        onConfirmed: row.deleteConfirmed()
    }
}
