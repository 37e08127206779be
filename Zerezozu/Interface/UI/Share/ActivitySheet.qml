pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// The system share sheet of this desktop: what is shared, then a row for each activity (the
// app's own first). Saving the file asks for the folder and the name first, in the sheet.
//   viewModel: ActivitySheetModel     made by the share sheet
//   presentedScreen: PresentedScreen  the sheet it is shown in (set by the host)
Rectangle {
    id: sheet
    objectName: "activitySheet"

    property ActivitySheetModel viewModel: null
    property PresentedScreen presentedScreen: null

    // Half the window at first (the sheet frame reads it); a drag up on the header gives the
    // sheet the whole height, a drag down gives back the half.
    property string presentationDetent: "medium"

    color: Look.systemGroupedBackground

    function close() {
        if (sheet.presentedScreen)
            sheet.presentedScreen.dismiss(true)
    }

    Connections {
        target: sheet.viewModel
        function onCloseRequested() { sheet.close() }
    }

    Item {
        id: header
        width: parent.width
        height: 72

        Column {
            anchors { left: parent.left; leftMargin: 20; right: closeButton.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: 2
            Text {
                objectName: "activitySheetTitle"
                width: parent.width
                text: sheet.viewModel ? sheet.viewModel.title : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: Look.label
            }
            Text {
                width: parent.width
                visible: text !== ""
                text: sheet.viewModel ? sheet.viewModel.subtitle : ""
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                font.pixelSize: 13
                color: Look.secondaryLabel
            }
        }

        DragHandler {
            id: detentDrag
            objectName: "activitySheetDetentDrag"
            property real lastY: 0
            target: null
            xAxis.enabled: false
            onTranslationChanged: lastY = translation.y
            onActiveChanged: {
                if (active)
                    return
                if (lastY < -30)
                    sheet.presentationDetent = "large"
                else if (lastY > 30)
                    sheet.presentationDetent = "medium"
                lastY = 0
            }
        }

        ModalCloseButton {
            id: closeButton
            objectName: "activitySheetCloseButton"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            onClicked: sheet.close()
        }
    }

    Column {
        id: activityList
        objectName: "activityList"
        visible: !(sheet.viewModel && sheet.viewModel.saving)
        anchors { left: parent.left; right: parent.right; top: header.bottom; leftMargin: 16; rightMargin: 16 }

        Rectangle {
            width: parent.width
            height: rows.height
            radius: Look.glass ? 24 : 10
            clip: true
            color: Look.secondarySystemGroupedBackground

            Column {
                id: rows
                width: parent.width

                Repeater {
                    model: sheet.viewModel ? sheet.viewModel.activities : []
                    delegate: ItemDelegate {
                        id: activityRow
                        required property var modelData
                        required property int index
                        objectName: "activity_" + modelData.type
                        width: rows.width
                        height: 48
                        enabled: !(sheet.viewModel && sheet.viewModel.busy)
                        background: Rectangle {
                            color: activityRow.pressed ? Look.systemFill : "transparent"
                            Rectangle {
                                visible: activityRow.index > 0
                                anchors { left: parent.left; leftMargin: 52; right: parent.right; top: parent.top }
                                height: 1
                                color: Look.separator
                            }
                        }
                        contentItem: Item {
                            SymbolIcon {
                                id: activityIcon
                                anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
                                symbol: activityRow.modelData.symbol
                                materialIcon: activityRow.modelData.materialIcon
                                color: Look.accent
                            }
                            Text {
                                anchors { left: activityIcon.right; leftMargin: 16; right: parent.right; verticalCenter: parent.verticalCenter }
                                text: activityRow.modelData.title
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: 17
                                color: Look.label
                            }
                        }
                        onClicked: sheet.viewModel.choose(activityRow.modelData.type)
                    }
                }
            }
        }
    }

    Column {
        objectName: "saveForm"
        visible: sheet.viewModel !== null && sheet.viewModel.saving
        anchors { left: parent.left; right: parent.right; top: header.bottom; leftMargin: 16; rightMargin: 16 }
        spacing: 8

        Text {
            //% "Folder"
            text: qsTrId("share_sheet_save_folder")
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Look.secondaryLabel
        }
        TextField {
            id: folderField
            objectName: "saveFolderField"
            width: parent.width
            text: sheet.viewModel ? sheet.viewModel.saveFolder : ""
            color: Look.label
            background: Rectangle { radius: 8; color: Look.secondarySystemGroupedBackground }
        }
        Text {
            //% "Name"
            text: qsTrId("share_sheet_save_name")
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Look.secondaryLabel
        }
        TextField {
            id: nameField
            objectName: "saveNameField"
            width: parent.width
            text: sheet.viewModel ? sheet.viewModel.saveName : ""
            color: Look.label
            background: Rectangle { radius: 8; color: Look.secondarySystemGroupedBackground }
        }
        Text {
            objectName: "saveError"
            width: parent.width
            visible: text !== ""
            text: sheet.viewModel ? sheet.viewModel.saveError : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: Look.systemRed
        }
        Row {
            spacing: 12
            layoutDirection: Qt.RightToLeft
            width: parent.width
            Button {
                objectName: "saveButton"
                //% "Save"
                text: qsTrId("common_save")
                onClicked: sheet.viewModel.save(folderField.text, nameField.text)
            }
            Button {
                objectName: "saveCancelButton"
                //% "Cancel"
                text: qsTrId("common_cancel")
                onClicked: sheet.viewModel.cancelSaving()
            }
        }
    }
}
