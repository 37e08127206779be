import QtQuick
import QtQuick.Controls
import Zerezozu

// The preview of a decision from a shared file or a link: a spinner while it loads (from when
// it comes on screen), then its wheel on the user's theme and palette; the close button
// (leading) ends it. A load that fails closes the preview and shows the error alert.
// Presented modally: by the URL handler as a hosted screen (`hostingBridge`), otherwise as a
// sheet of its own (`presentedScreen`).
Rectangle {
    id: preview
    objectName: "zerezozuPreview"

    property url url
    property PreferenceStore preferenceStore: AppContainer ? AppContainer.preferenceStore : null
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
        onCloseRequested: preview.close()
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

        CloseButton {
            objectName: "previewCloseButton"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            onClicked: previewModel.close()
        }
    }

    BusyIndicator {
        objectName: "previewSpinner"
        anchors.centerIn: parent
        visible: previewModel.loading
        running: visible
    }

    Loader {
        objectName: "previewWheel"
        anchors { left: parent.left; right: parent.right; top: navigationBar.bottom; bottom: parent.bottom }
        active: previewModel.loaded
        sourceComponent: ZerezozuWheel {
            surface: previewModel.surface
            onSpinEnded: (optionID, rotation) => previewModel.handleSpinEnd(optionID)
        }
    }

    Component.onCompleted: {
        if (!preview.screen || preview.screen.phase === PresentedScreen.Shown)
            previewModel.load()
    }
}
