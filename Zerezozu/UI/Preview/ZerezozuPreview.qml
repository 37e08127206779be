import QtQuick
import QtQuick.Controls
import Zerezozu

// The preview of a decision from a shared file or a link: a spinner while it loads, then its
// wheel on the user's theme and palette; the close button (leading) ends it. A load that fails
// closes the preview and shows the error alert. Presented modally; `presentedScreen` is the
// screen it is shown in.
Rectangle {
    id: preview
    objectName: "zerezozuPreview"

    property url url
    property PreferenceStore preferenceStore: AppContainer ? AppContainer.preferenceStore : null
    property PresentedScreen presentedScreen: null
    readonly property ZerezozuPreviewViewModel viewModel: previewModel

    color: Look.systemBackground

    ZerezozuPreviewViewModel {
        id: previewModel
        url: preview.url
        preferenceStore: preview.preferenceStore
        onCloseRequested: {
            if (preview.presentedScreen)
                preview.presentedScreen.dismiss(true)
        }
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

    Component.onCompleted: previewModel.load()
}
