import QtQuick
import QtQuick.Controls
import Zerezozu

// The content of the main screen's full-screen tool cover: the tool's own screen under a bar
// with the tool's title and, at the leading edge, the close control that dismisses the cover.
// Switching `tool` replaces the tool screen (and so its state) with the new tool's.
Rectangle {
    id: destination
    objectName: "toolDestinationView"

    // The ToolType raw value of the tool shown.
    property int tool: -1
    property PreferenceStore preferenceStore: AppContainer ? AppContainer.preferenceStore : null
    // The cover this view is shown in; set by the presentation.
    property PresentedScreen presentedScreen: null

    // The close control was used.
    signal closeRequested()

    color: Look.systemBackground

    function close() {
        destination.closeRequested()
        if (destination.presentedScreen)
            destination.presentedScreen.dismiss(true)
    }

    Item {
        id: navigationBar
        objectName: "toolNavigationBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 52

        CloseButton {
            id: closeButton
            objectName: "toolCloseButton"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            onClicked: destination.close()
        }

        Text {
            objectName: "toolTitle"
            visible: !principalItem.item
            anchors.centerIn: parent
            width: parent.width - 2 * 64
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: ToolInfo.title(destination.tool)
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: Look.label
        }

        // A tool screen may put items of its own into the bar: `principalBarItem` in place of
        // the title, `trailingBarItem` at the trailing edge (Components it offers).
        Loader {
            id: principalItem
            objectName: "toolPrincipalItem"
            anchors.centerIn: parent
            sourceComponent: toolScreen.item && toolScreen.item.principalBarItem !== undefined
                             ? toolScreen.item.principalBarItem : null
        }
        Loader {
            objectName: "toolTrailingItem"
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            sourceComponent: toolScreen.item && toolScreen.item.trailingBarItem !== undefined
                             ? toolScreen.item.trailingBarItem : null
        }
    }

    // The tool's own screen, made anew for each tool; it owns its view model.
    Loader {
        id: toolScreen
        objectName: "toolScreen"
        anchors {
            left: parent.left; right: parent.right
            top: navigationBar.bottom; bottom: parent.bottom
        }
        clip: true

        function reload() {
            const source = ToolInfo.screenSource(destination.tool)
            if (source.toString() === "") {
                toolScreen.source = ""
                return
            }
            // The coin and number screens are made with the preference store.
            const properties = destination.tool === 1 ? {}
                                                      : { preferenceStore: destination.preferenceStore }
            toolScreen.setSource(source, properties)
        }
    }

    onToolChanged: toolScreen.reload()
    Component.onCompleted: toolScreen.reload()
}
