import QtQuick
import QtQuick.Controls
import Zerezozu

// The preview of a decision that is not the user's own: from a shared file or a link (a spinner
// while it loads, from when it comes on screen), or a gallery entry given as `zerezozu`. It
// shows the wheel on the user's theme and palette with the save button below; the close button
// (leading) ends it, the share button (trailing, when there is a link) passes the link on. A load
// that fails closes the preview and shows the error alert. Presented modally: by the URL handler
// as a hosted screen (`hostingBridge`), otherwise as a sheet of its own (`presentedScreen`).
Rectangle {
    id: preview
    objectName: "zerezozuPreview"

    property url url
    // A gallery entry (a decision value); undefined for a link or file, which is loaded.
    property var zerezozu: undefined
    property PreferenceStore preferenceStore: AppContainer ? AppContainer.preferenceStore : null
    property ZerezozuStore zerezozuStore: AppContainer ? AppContainer.zerezozuStore : null
    property HostingBridge hostingBridge: null
    property PresentedScreen presentedScreen: null
    readonly property ZerezozuPreviewViewModel viewModel: previewModel
    // The screen the preview is shown in.
    readonly property PresentedScreen screen: hostingBridge && hostingBridge.viewController
                                              ? hostingBridge.viewController : presentedScreen

    color: Look.systemBackground

    // Closing: the hosting screen when there is one, else the preview's own sheet.
    function close() {
        if (preview.hostingBridge && preview.hostingBridge.dismiss())
            return
        if (preview.presentedScreen)
            preview.presentedScreen.dismiss(true)
    }

    ZerezozuPreviewViewModel {
        id: previewModel
        url: preview.url
        preferenceStore: preview.preferenceStore
        zerezozuStore: preview.zerezozuStore
        onCloseRequested: preview.close()
    }

    ShareSheet {
        id: shareSheet
    }

    // The decision loads once the preview is on screen, so that a failed load can close it.
    Connections {
        target: preview.screen
        function onDidAppear() { previewModel.load() }
    }

    Item {
        id: navigationBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 52
        // Over the wheel, which reaches under it.
        z: 1

        CloseButton {
            objectName: "previewCloseButton"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            onClicked: previewModel.close()
        }

        ZerezozuActionButton {
            objectName: "previewShareButton"
            visible: previewModel.canShare
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            image: "common_share"
            //% "Share"
            text: qsTrId("common_share")
            onClicked: shareSheet.shareUrl(preview.url, "wheel")
        }
    }

    BusyIndicator {
        objectName: "previewSpinner"
        anchors.centerIn: parent
        visible: previewModel.loading
        running: visible
    }

    // The wheel takes the whole preview, as on the wheel screen: the theme's backdrop reaches to
    // the edges, under the close and share buttons and under the bar, and the wheel keeps clear
    // of the bar through its bottom inset.
    Loader {
        objectName: "previewWheel"
        anchors.fill: parent
        active: previewModel.loaded
        sourceComponent: ZerezozuWheel {}
        onLoaded: {
            const wheel = item as ZerezozuWheel
            wheel.bottomInset = Qt.binding(() => bottomBar.height)
            // The result text follows the option under the pointer while the wheel turns: the
            // wheel reports to the model before it is given the decision.
            wheel.resultChanged.connect(optionID => previewModel.handleResultChange(optionID))
            wheel.surface = Qt.binding(() => previewModel.surface)
        }
    }

    ZerezozuBottomActions {
        id: bottomBar
        objectName: "previewBottomActions"
        visible: previewModel.loaded
        anchors.bottom: parent.bottom
        width: parent.width
        isMiddleProminent: true

        middle: ZerezozuActionButton {
            objectName: "previewSaveButton"
            //% "Save a Copy"
            text: qsTrId("zerezozu_preview_save_wheel")
            // At least 100 wide, however short the text.
            width: Math.max(100, implicitWidth)
            onClicked: previewModel.save()
        }
    }

    Component.onCompleted: {
        if (preview.zerezozu !== undefined && preview.zerezozu !== null)
            previewModel.zerezozu = preview.zerezozu
        if (!preview.screen || preview.screen.phase === PresentedScreen.Shown)
            previewModel.load()
    }
}
