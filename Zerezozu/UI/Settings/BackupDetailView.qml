import QtQuick
import Zerezozu

// The details and restore screen of a backup or export archive. For now the modal with its
// close button; its details come with the settings screens. Presented modally: by the URL
// handler as a hosted screen (`hostingBridge`), otherwise as a sheet of its own
// (`presentedScreen`).
Rectangle {
    id: detail
    objectName: "backupDetailView"

    property url url
    property HostingBridge hostingBridge: null
    property PresentedScreen presentedScreen: null

    color: Look.systemGroupedBackground

    Item {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 52

        CloseButton {
            objectName: "backupDetailCloseButton"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            onClicked: {
                if (detail.hostingBridge && detail.hostingBridge.dismiss())
                    return
                if (detail.presentedScreen)
                    detail.presentedScreen.dismiss(true)
            }
        }
    }
}
