pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Zerezozu

// The details of a backup or export archive and its restore: the file's name, date and size
// and how many wheels and tags it holds, read once the screen is on screen; the restore button
// merges it into the app's data and closes the screen, the share button hands the file to the
// system share sheet once it has been read. An archive that cannot be read shows why instead. Presented modally: by the URL handler as a hosted screen (`hostingBridge`),
// otherwise as a sheet of its own (`presentedScreen`).
Rectangle {
    id: detail
    objectName: "backupDetailView"

    property url url
    property HostingBridge hostingBridge: null
    property PresentedScreen presentedScreen: null
    readonly property BackupDetailViewModel viewModel: detailModel
    // The screen the detail is shown in.
    readonly property PresentedScreen screen: hostingBridge && hostingBridge.viewController
                                              ? hostingBridge.viewController : presentedScreen

    color: Look.systemGroupedBackground

    function close() {
        if (detail.hostingBridge && detail.hostingBridge.dismiss())
            return
        if (detail.presentedScreen)
            detail.presentedScreen.dismiss(true)
    }

    BackupDetailViewModel {
        id: detailModel
        url: detail.url
        backupManager: AppContainer ? AppContainer.backupManager : null
        store: AppContainer ? AppContainer.zerezozuStore : null
        onCloseRequested: detail.close()
    }

    Connections {
        target: detail.screen
        function onDidAppear() { detailModel.load() }
    }

    Item {
        id: navigationBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 52

        CloseButton {
            objectName: "backupDetailCloseButton"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            onClicked: detail.close()
        }

        T.AbstractButton {
            id: shareButton
            objectName: "backupDetailShareButton"
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            width: 44
            height: 44
            enabled: detailModel.canShare
            onClicked: detailModel.shareBackup()
            contentItem: IconOnlyLabel {
                //% "Share"
                title: qsTrId("common_share")
                image: "common_share"
                color: shareButton.enabled ? Look.accent : Look.tertiaryLabel
            }
        }

        Text {
            anchors.centerIn: parent
            width: parent.width - 120
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: Look.label
            //% "Backup Details"
            text: qsTrId("backup_details")
        }
    }

    Text {
        objectName: "backupDetailError"
        anchors.centerIn: parent
        width: Math.min(600, parent.width - 32)
        visible: detailModel.state === BackupDetailViewModel.Failed
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        font.pixelSize: 17
        color: Look.secondaryLabel
        text: detailModel.errorText
    }

    BusyIndicator {
        objectName: "backupDetailSpinner"
        anchors.centerIn: parent
        visible: detailModel.state === BackupDetailViewModel.Loading
        running: visible
    }

    Flickable {
        id: list
        objectName: "backupDetailList"
        anchors { left: parent.left; right: parent.right; top: navigationBar.bottom; bottom: inset.top }
        visible: detailModel.state === BackupDetailViewModel.FileRead
                 || detailModel.state === BackupDetailViewModel.Ready
        contentHeight: section.height + 32
        clip: true

        Rectangle {
            id: section
            x: 16
            y: 16
            width: Math.min(600, list.width - 32)
            anchors.horizontalCenter: parent.horizontalCenter
            height: rows.implicitHeight
            radius: 12
            color: Look.secondarySystemGroupedBackground

            Column {
                id: rows
                width: parent.width

                Repeater {
                    model: [
                        //% "File Name"
                        { key: "fileName", title: qsTrId("backup_file_name"), value: detailModel.fileName },
                        //% "Created"
                        { key: "createdAt", title: qsTrId("backup_created_at"), value: detailModel.createdAtText },
                        //% "Size"
                        { key: "fileSize", title: qsTrId("backup_file_size"), value: detailModel.fileSizeText },
                        //% "Wheels"
                        { key: "wheels", title: qsTrId("backup_wheels"), value: detailModel.wheelCountText },
                        //% "Tags"
                        { key: "tags", title: qsTrId("backup_tags"), value: detailModel.tagCountText }
                    ]
                    delegate: Column {
                        id: entry
                        required property var modelData
                        required property int index
                        width: rows.width

                        IconTitleSubtitleRow {
                            objectName: "backupDetailRow_" + entry.modelData.key
                            width: parent.width
                            title: entry.modelData.title
                            subtitle: entry.modelData.value
                        }
                        Rectangle {
                            x: 16
                            width: parent.width - x
                            height: 1
                            visible: entry.index < 4
                            color: Look.separator
                        }
                    }
                }
            }
        }
    }

    BottomConcentricSafeAreaInset {
        id: inset
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: list.visible

        AsyncActionButton {
            id: restoreButton
            objectName: "backupDetailRestoreButton"
            progressViewTintColor: "white"
            progressHidden: detailModel.restoreQuestionShown
            Component.onCompleted: detailModel.bindRestore(controller)

            CallToAction {
                //% "Restore from Backup"
                text: qsTrId("backup_import_from_backup")
            }
        }
    }

    Component.onCompleted: {
        if (!detail.screen || detail.screen.phase === PresentedScreen.Shown)
            detailModel.load()
    }
}
