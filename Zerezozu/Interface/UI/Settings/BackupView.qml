import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// The backup screen: the automatic backup switch, making a backup now, importing an archive
// from a file into the backups, and the backups kept in the account's drive, newest first; a
// backup opens in the backup detail screen, a swipe deletes it. Relisted whenever it comes into
// view and by the refresh button.
SettingsPage {
    id: page
    objectName: "backupView"

    readonly property BackupViewModel viewModel: backupModel

    //% "Cloud Backup"
    title: qsTrId("settings_cloud_backup")
    canGoBack: true
    trailingBarItem: AbstractButton {
        objectName: "backupRefreshButton"
        width: 44
        height: 44
        onClicked: backupModel.refresh()
        contentItem: IconOnlyLabel {
            //% "Update"
            title: qsTrId("common_update")
            image: "common_reset"
        }
    }

    StackView.onActivated: backupModel.appeared()
    Component.onCompleted: backupModel.appeared()

    BackupViewModel {
        id: backupModel
        onImporterRequested: importer.active = true
    }

    SettingsSection {
        //% "A backup is made automatically once a day when the app opens. The newest 30 automatic backups are kept."
        footer: qsTrId("backup_auto_backup_description")

        IconTitleSwitchRow {
            objectName: "autoBackupRow"
            //% "Automatic Backup"
            title: qsTrId("backup_auto_backup")
            isOn: backupModel.autoBackupEnabled
            onToggled: isOn => backupModel.autoBackupEnabled = isOn
        }
    }

    SettingsSection {
        IconTitleSubtitleRow {
            objectName: "createBackupRow"
            //% "Back Up Now"
            title: qsTrId("backup_create_new")
            color: Look.accent
            onClicked: backupModel.createBackup()
        }
        IconTitleSubtitleRow {
            objectName: "importBackupRow"
            //% "Import Backup from File"
            title: qsTrId("backup_import_backup_from_file")
            color: Look.accent
            onClicked: backupModel.beginImport()
        }
    }

    SettingsSection {
        //% "Backups"
        header: qsTrId("backup_icloud_backup")

        Repeater {
            model: backupModel.rows

            BackupItemView {
                required property var modelData
                objectName: "backupRow_" + modelData.id
                backup: modelData
                onOpened: backupModel.openBackup(modelData.id)
                onDeleteConfirmed: backupModel.deleteBackup(modelData.id)
            }
        }

        Item {
            objectName: "backupEmptyState"
            visible: backupModel.rows.length === 0
            implicitHeight: emptyColumn.height + 80

            Column {
                id: emptyColumn
                anchors.centerIn: parent
                width: parent.width - 32
                spacing: 12

                SymbolIcon {
                    visible: Look.isAtLeast(17)
                    anchors.horizontalCenter: parent.horizontalCenter
                    symbol: "tray.fill"
                    size: 44
                    color: Look.secondaryLabel
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    //% "No Backups"
                    text: qsTrId("backup_no_backup")
                    textFormat: Text.PlainText
                    font.pixelSize: Look.isAtLeast(17) ? 20 : 17
                    font.bold: Look.isAtLeast(17)
                    color: Look.isAtLeast(17) ? Look.label : Look.secondaryLabel
                }
            }
        }
    }

    // The file importer: archives of the app's backup type only.
    Loader {
        id: importer
        active: false
        parent: page
        anchors.fill: parent
        z: 10
        sourceComponent: FileImporterView {
            onPicked: url => {
                importer.active = false
                backupModel.importBackup(url)
            }
            onCancelled: importer.active = false
        }
    }
}
