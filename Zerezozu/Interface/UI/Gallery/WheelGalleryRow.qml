import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// One public decision in the gallery: its icon, its name (at most two lines), its description
// and subtitle (option and save counts), all of which opens its preview, and the save button.
//   iconText, title, descriptionText, subtitleText: string   already formatted
//   readonly saveController: AsyncActionController          the save button's; the gallery
//                                                            sets its action
//   signal selected()
Item {
    id: row
    objectName: "galleryRow"

    property string iconText: ""
    property string title: ""
    property string descriptionText: ""
    property string subtitleText: ""
    readonly property AsyncActionController saveController: saveButton.controller
    signal selected()

    implicitHeight: Math.max(content.implicitHeight, 44) + 2 * 12

    Rectangle {
        anchors { fill: parent; leftMargin: 16; rightMargin: 16 }
        radius: Look.glass ? 24 : 16
        color: Look.secondarySystemGroupedBackground
    }

    Item {
        id: body
        anchors { left: parent.left; leftMargin: 28; right: saveButton.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
        height: content.implicitHeight

        Row {
            id: content
            width: parent.width
            spacing: 12

            Text {
                id: iconLabel
                anchors.verticalCenter: parent.verticalCenter
                text: row.iconText
                textFormat: Text.PlainText
                font.pixelSize: 34
            }

            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - iconLabel.width - parent.spacing
                spacing: 4

                Text {
                    objectName: "galleryRowName"
                    width: parent.width
                    text: row.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: 17
                    color: Look.label
                }
                Text {
                    objectName: "galleryRowDescription"
                    width: parent.width
                    visible: row.descriptionText !== ""
                    text: row.descriptionText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: 15
                    color: Look.secondaryLabel
                }
                Text {
                    objectName: "galleryRowSubtitle"
                    width: parent.width
                    visible: row.subtitleText !== ""
                    text: row.subtitleText
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    color: Look.secondaryLabel
                }
            }
        }

        TapHandler {
            onTapped: row.selected()
        }
    }

    AsyncActionButton {
        id: saveButton
        objectName: "gallerySaveButton"
        anchors { right: parent.right; rightMargin: 28; verticalCenter: parent.verticalCenter }
        progressViewTintColor: Look.secondaryLabel

        ZerezozuActionButton {
            kind: "icon"
            variant: "standard"
            image: "common_add"
            //% "Save a Copy"
            text: qsTrId("zerezozu_preview_save_wheel")
        }
    }
}
