pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// The app's share panel for a decision: the option to submit it to the public gallery, the
// region's messenger channels, then copy link, copy as text and "more". A tap closes the panel
// and the share goes on without it.
//   viewModel: ShareViewModel         made by the share sheet
//   presentedScreen: PresentedScreen  the sheet it is shown in (set by the host)
Rectangle {
    id: panel
    objectName: "shareView"

    property ShareViewModel viewModel: null
    property PresentedScreen presentedScreen: null

    readonly property string presentationDetent: "medium"

    color: Look.systemGroupedBackground

    function close() {
        if (panel.presentedScreen)
            panel.presentedScreen.dismiss(true)
    }

    Connections {
        target: panel.viewModel
        function onDismissRequested() { panel.close() }
    }

    Item {
        id: navigationBar
        width: parent.width
        height: 52

        Text {
            anchors.centerIn: parent
            //% "Share to"
            text: qsTrId("common_share_to")
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: Look.label
        }

        ModalCloseButton {
            objectName: "shareCloseButton"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            onClicked: panel.close()
        }
    }

    Flickable {
        anchors { left: parent.left; right: parent.right; top: navigationBar.bottom; bottom: parent.bottom }
        contentHeight: content.height + 16
        clip: true

        Column {
            id: content
            width: parent.width
            spacing: 16

            SubmitToWheelGalleryOption {
                width: parent.width
                isSelected: panel.viewModel ? panel.viewModel.submitsToWheelGallery : false
                onToggled: (selected) => { if (panel.viewModel) panel.viewModel.submitsToWheelGallery = selected }
            }

            ListView {
                objectName: "shareChannelRow"
                width: parent.width
                height: contentItem.childrenRect.height
                orientation: ListView.Horizontal
                spacing: 16
                leftMargin: 16
                rightMargin: 16
                interactive: contentWidth > width
                boundsBehavior: Flickable.StopAtBounds
                model: panel.viewModel ? panel.viewModel.channels : []
                delegate: ActivityButton {
                    required property var modelData
                    objectName: "shareChannel_" + modelData.type
                    type: "primary"
                    image: modelData.image
                    text: modelData.title
                    onClicked: panel.viewModel.didTap(modelData.type)
                }
            }

            ListView {
                objectName: "shareToolRow"
                width: parent.width
                height: contentItem.childrenRect.height
                orientation: ListView.Horizontal
                spacing: 16
                leftMargin: 16
                rightMargin: 16
                interactive: contentWidth > width
                boundsBehavior: Flickable.StopAtBounds
                model: panel.viewModel ? panel.viewModel.tools : []
                delegate: ActivityButton {
                    required property var modelData
                    objectName: "shareTool_" + modelData.type
                    type: "secondary"
                    image: modelData.image
                    text: modelData.title
                    onClicked: panel.viewModel.didTap(modelData.type)
                }
            }
        }
    }
}
