import QtQuick
import Zerezozu

// The full-screen cover of a main screen's tools: it presents ToolDestinationView over the
// window while the view model (a MainScreenViewModel) has a presented tool, switches the tool
// inside the open cover when the presentation's tool changes, and tells the view model when
// the cover was closed. The cover goes with the main screen.
Item {
    id: cover

    required property MainScreenViewModel viewModel
    property PresentationHost presentationHost: null
    // The cover while it is up.
    property PresentedScreen screen: null

    visible: false

    Component {
        id: destinationComponent
        ToolDestinationView {}
    }

    function sync() {
        if (!viewModel.hasPresentedTool) {
            if (screen) {
                const closing = screen
                screen = null
                closing.dismiss(true)
            }
            return
        }
        if (screen) {
            if (screen.contentItem)
                screen.contentItem.tool = viewModel.presentedTool
            return
        }
        if (!presentationHost) {
            viewModel.dismissTool()
            return
        }
        const presented = presentationHost.presentComponent(
                            destinationComponent, { tool: viewModel.presentedTool },
                            PresentedScreen.FullScreen, true)
        if (!presented) {
            viewModel.dismissTool()
            return
        }
        screen = presented
        presented.willDisappear.connect(function() {
            if (cover.screen === presented) {
                cover.screen = null
                cover.viewModel.dismissTool()
            }
        })
    }

    Connections {
        target: cover.viewModel
        function onPresentedToolChanged() { cover.sync() }
    }

    Component.onDestruction: {
        if (screen) {
            const closing = screen
            screen = null
            closing.dismiss(false)
        }
    }
}
