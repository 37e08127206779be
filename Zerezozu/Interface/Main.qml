pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Zerezozu

Window {
    id: window

    // Where the launch is; without an app state the main screens show.
    readonly property AppState appState: AppContainer ? (AppContainer.appState ?? null) : null
    readonly property string phase: appState ? appState.phase : "main"
    // Presents the previews of opened links, files and archives over this window.
    readonly property AppURLHandler urlHandler: AppContainer ? (AppContainer.urlHandler ?? null) : null

    // The window's content, once made.
    readonly property LaunchPhaseView phaseView: content.item as LaunchPhaseView
    // The launch has left the splash and every phase screen has finished fading and loading:
    // `--screenshot` captures the first frame after this turns true.
    readonly property bool launchTransitionEnded: phaseView ? phaseView.launchTransitionEnded : false

    width: 390
    height: 844
    visible: true
    title: "Wheelwise"
    color: Look.systemGroupedBackground

    // Ctrl+Q ends the app the way closing the window does: the event loop returns and the
    // program finishes its pending writes before it goes.
    Shortcut {
        sequences: [StandardKey.Quit]
        context: Qt.ApplicationShortcut
        onActivated: Qt.quit()
    }

    // The window's presentation layer: its children are the root screen; sheets, alerts and
    // toasts are shown over them.
    PresentationHost {
        id: windowHost
        objectName: "presentationHost"
        anchors.fill: parent

        // The window's content. A new root identity of the app state builds it anew.
        Loader {
            id: content
            objectName: "windowContent"
            anchors.fill: parent

            // Made with the phase of now, which it shows at once; later phases cross-fade.
            function build() {
                content.source = ""
                content.setSource("UI/Main/LaunchPhaseView.qml", {
                    "appState": window.appState,
                    "phase": window.phase,
                    "presentationHost": windowHost
                })
            }

            Component.onCompleted: content.build()
        }
    }

    Binding {
        target: window.phaseView
        property: "phase"
        value: window.phase
    }

    Binding {
        target: window.phaseView
        property: "appState"
        value: window.appState
    }

    // The ad set-up's consent form and tracking question, in windows of their own over this one.
    AdPrompts {
        window: window
    }

    // Opened decisions and archives are presented modally over whatever is on screen.
    Binding {
        target: window.urlHandler
        property: "presenter"
        value: windowHost
        when: window.urlHandler !== null
    }

    Connections {
        target: window.appState
        ignoreUnknownSignals: true
        function onRootViewIDChanged() {
            // Every screen goes with the old root, the sheets and alerts over it too.
            windowHost.rootScreen.dismiss(false)
            content.build()
        }
    }
}
