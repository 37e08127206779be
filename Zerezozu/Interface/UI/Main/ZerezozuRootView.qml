import QtQuick
import Zerezozu

// The root of the main content: the split-view main screen on system 17 and later, the
// fallback screen before. Each change of the app's pending tool is handed to the screen,
// which presents the tool; the request is then cleared.
Item {
    id: root
    objectName: "zerezozuRootView"

    // The app state (AppState) whose pending tool the screens present.
    property QtObject appState: null
    property PresentationHost presentationHost: null
    readonly property MainScreen mainView: screenLoader.item as MainScreen

    Loader {
        id: screenLoader
        anchors.fill: parent
        sourceComponent: MainScreenLayout.usesSplitView ? splitView : fallbackView
    }

    Component {
        id: splitView
        ZerezozuMainView { presentationHost: root.presentationHost }
    }

    Component {
        id: fallbackView
        FallbackZerezozuMainView { presentationHost: root.presentationHost }
    }

    // Only changes count: a value already pending when the screen is built is not presented.
    Connections {
        target: root.appState
        ignoreUnknownSignals: true
        function onPendingToolChanged() {
            const screen = root.mainView
            if (screen && screen.viewModel.pendingToolChanged(root.appState.pendingTool))
                root.appState.pendingTool = -1
        }
    }
}
