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

    // The tool's screen, once made.
    readonly property ToolScreen screen: toolScreen.item as ToolScreen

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
            visible: !destination.screen || !destination.screen.principalBarItem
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

        // A tool screen may put items of its own into the bar (see ToolScreen): they are
        // moved into these places, and go with the screen.
        Item {
            id: principalPlace
            objectName: "toolPrincipalItem"
            anchors.centerIn: parent
        }
        Item {
            id: trailingPlace
            objectName: "toolTrailingItem"
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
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

    onScreenChanged: {
        if (!destination.screen)
            return
        const principal = destination.screen.principalBarItem
        if (principal) {
            principal.parent = principalPlace
            principal.anchors.centerIn = principalPlace
        }
        const trailing = destination.screen.trailingBarItem
        if (trailing) {
            trailing.parent = trailingPlace
            trailing.anchors.right = trailingPlace.right
            trailing.anchors.verticalCenter = trailingPlace.verticalCenter
        }
    }

    onToolChanged: toolScreen.reload()
    Component.onCompleted: toolScreen.reload()
}
