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

    // The launch has left the splash and every phase screen has finished fading and loading:
    // `--screenshot` captures the first frame after this turns true.
    property bool launchTransitionEnded: false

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
            sourceComponent: windowContent
        }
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
            content.active = false
            content.active = true
        }
    }

    Component {
        id: windowContent

        // The screen of the launch phase: splash, onboarding, or the main screens (in the ad
        // phase too); every phase change cross-fades.
        Item {
            Binding {
                target: window
                property: "launchTransitionEnded"
                value: window.phase !== "splash" && splashScreen.settled
                       && onboardingScreen.settled && mainScreen.settled
            }

            PhaseScreen {
                id: splashScreen
                objectName: "splashScreen"
                shown: window.phase === "splash"
                source: "qrc:/qt-project.org/imports/Zerezozu/UI/Launch/SplashView.qml"
            }

            // By its address, as the splash: a user who has seen the introduction never loads
            // its screens.
            PhaseScreen {
                id: onboardingScreen
                objectName: "onboardingScreen"
                shown: window.phase === "onboarding"
                source: "qrc:/qt-project.org/imports/Zerezozu/UI/Onboarding/OnboardingView.qml"
            }

            Connections {
                target: onboardingScreen.item
                ignoreUnknownSignals: true
                function onCompleted() {
                    if (window.appState)
                        window.appState.completeOnboarding()
                }
            }

            PhaseScreen {
                id: mainScreen
                objectName: "mainScreen"
                shown: window.phase === "main" || window.phase === "ad"
                sourceComponent: Component {
                    ZerezozuRootView {
                        appState: window.appState
                        presentationHost: windowHost
                    }
                }
            }
        }
    }

    // One phase's screen: made when its phase comes, faded in, faded out and released when
    // the phase goes.
    component PhaseScreen: Loader {
        property bool shown: false
        // Faded fully in (and loaded) or fully out.
        readonly property bool settled: shown ? opacity === 1 && status === Loader.Ready
                                              : opacity === 0

        anchors.fill: parent
        active: shown || opacity > 0
        opacity: shown ? 1 : 0
        visible: opacity > 0
        z: shown ? 1 : 0
        Behavior on opacity {
            NumberAnimation { duration: 250; easing.type: Easing.InOutQuad }
        }
    }
}
