import QtQuick
import Zerezozu

// The finger roulette's guide in three steps: a device picture on which dots appear as fingers
// would, a caption, and a button that leads through the steps and closes the guide after the
// last one. Each opening starts at the first step.
//   presentedScreen: PresentedScreen   the sheet this view is shown in (set by the host)
Rectangle {
    id: sheet
    objectName: "fingerGuideView"

    property PresentedScreen presentedScreen: null
    readonly property FingerGuideModel guide: model

    color: Look.systemBackground

    function dismiss() {
        if (sheet.presentedScreen)
            sheet.presentedScreen.dismiss()
    }

    FingerGuideModel {
        id: model
        objectName: "fingerGuideModel"
        onDismissRequested: sheet.dismiss()
    }

    Item {
        id: navigationBar
        width: parent.width
        height: 52

        CloseButton {
            objectName: "fingerGuideCloseButton"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            onClicked: sheet.dismiss()
        }
    }

    // The scene and its caption, at most 600 wide, centred in the room above the button.
    Column {
        id: guide
        objectName: "fingerGuide"
        anchors.centerIn: area
        width: Math.min(600, area.width)
        spacing: 8

        FingerGuideContent {
            guide: model
            width: parent.width
            height: Math.max(200, area.height - caption.height - 8)
        }

        Text {
            id: caption
            objectName: "fingerGuideCaption"
            width: parent.width
            height: Math.max(100, implicitHeight)
            padding: 16
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignTop
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: model.caption
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.bold: true
            color: Look.label
        }
    }

    Item {
        id: area
        anchors { left: parent.left; right: parent.right; top: navigationBar.bottom; bottom: inset.top }
    }

    BottomConcentricSafeAreaInset {
        id: inset
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }

        CallToAction {
            objectName: "fingerGuideButton"
            width: parent ? parent.width : 0
            text: model.buttonTitle
            onClicked: model.advance()
        }
    }

    Component.onCompleted: model.appeared()
}
