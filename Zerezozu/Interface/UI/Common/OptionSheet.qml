import QtQuick
import Zerezozu

// The frame of a tool's options sheet: the grouped background, the close bar at the top and,
// under it, what the sheet declares (filling the rest). The rows go on cards (OptionSheetCard),
// a card's note under it (OptionSheetFooter).
//   presentedScreen: PresentedScreen   the sheet this view is shown in (set by the host); the
//                                      close button and close() dismiss it
Rectangle {
    id: optionSheet

    property PresentedScreen presentedScreen: null
    default property alias content: body.data

    color: Look.systemGroupedBackground

    function close() {
        if (optionSheet.presentedScreen)
            optionSheet.presentedScreen.dismiss()
    }

    Item {
        id: closeBar
        width: parent.width
        height: 52

        ModalCloseButton {
            objectName: "closeButton"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            onClicked: optionSheet.close()
        }
    }

    Item {
        id: body
        anchors.top: closeBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
