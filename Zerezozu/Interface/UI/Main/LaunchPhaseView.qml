pragma ComponentBehavior: Bound
import QtQuick
import Zerezozu

// The screen of the launch phase: splash, onboarding, or the main screens (in the ad phase
// too); every phase change cross-fades. Made with its phase, so that the first phase shows at
// once rather than fading in.
Item {
    id: root

    property AppState appState: null
    // "splash", "onboarding", "main" or "ad".
    property string phase: "main"
    property PresentationHost presentationHost: null

    // The launch has left the splash and every phase screen has finished fading and loading.
    readonly property bool launchTransitionEnded: root.phase !== "splash" && splashScreen.settled
                                                  && onboardingScreen.settled && mainScreen.settled

    PhaseScreen {
        id: splashScreen
        objectName: "splashScreen"
        shown: root.phase === "splash"
        source: "qrc:/qt-project.org/imports/Zerezozu/UI/Launch/SplashView.qml"
    }

    // By its address, as the splash: a user who has seen the introduction never loads its
    // screens.
    PhaseScreen {
        id: onboardingScreen
        objectName: "onboardingScreen"
        shown: root.phase === "onboarding"
        source: "qrc:/qt-project.org/imports/Zerezozu/UI/Onboarding/OnboardingView.qml"
    }

    Connections {
        target: onboardingScreen.item
        ignoreUnknownSignals: true
        function onCompleted() {
            if (root.appState)
                root.appState.completeOnboarding()
        }
    }

    PhaseScreen {
        id: mainScreen
        objectName: "mainScreen"
        shown: root.phase === "main" || root.phase === "ad"
        source: "ZerezozuRootView.qml"
    }

    // The root view is handed these as it is made, before it is first drawn.
    Binding {
        target: mainScreen.item
        property: "appState"
        value: root.appState
    }

    Binding {
        target: mainScreen.item
        property: "presentationHost"
        value: root.presentationHost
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
