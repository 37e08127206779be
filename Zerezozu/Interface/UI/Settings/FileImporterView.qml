import QtQuick
import Zerezozu

// Picks one archive from the file system: the folders and the app's archive files of one
// folder, moving up and into folders; a file is picked by a tap.
//   signal picked(url url), signal cancelled()
SettingsPage {
    id: page
    objectName: "fileImporterView"

    readonly property FileImporterModel model: folderModel

    signal picked(url url)
    signal cancelled()

    title: folderModel.folderName
    canGoBack: folderModel.canGoUp
    onBackClicked: folderModel.goUp()
    trailingBarItem: AccountTextButton {
        objectName: "fileImporterCancel"
        //% "Cancel"
        text: qsTrId("common_cancel")
        onClicked: page.cancelled()
    }

    // Taps do not reach the screen underneath.
    MouseArea {
        parent: page
        anchors.fill: parent
        z: -1
    }

    FileImporterModel {
        id: folderModel
    }

    SettingsSection {
        Repeater {
            model: folderModel.entries

            ZerezozuRow {
                id: entryRow
                required property var modelData
                objectName: "fileImporterEntry_" + modelData.name
                leading: Row {
                    spacing: 10
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        materialIcon: entryRow.modelData.isFolder ? "folder" : "description"
                        size: 24
                        color: Look.accent
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: entryRow.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        font.pixelSize: 17
                        color: Look.label
                    }
                }
                showDisclosureIndicator: modelData.isFolder
                onClicked: {
                    if (modelData.isFolder)
                        folderModel.enter(modelData.url)
                    else
                        page.picked(modelData.url)
                }
            }
        }
    }
}
