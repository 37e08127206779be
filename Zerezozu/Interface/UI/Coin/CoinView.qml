pragma ComponentBehavior: Bound

import QtQuick
import Zerezozu

// The coin tool's screen: the coin fills it; the head and tail counters sit in the bar with the
// reset button; the bottom row holds the options and the prominent flip button, both disabled
// while the coin flies. The options sheet picks the design and leads to the flip history.
//   preferenceStore: PreferenceStore   the app's (given by the tool cover)
//   presentationHost: PresentationHost where sheets and dialogs go; found among the ancestors
ToolScreen {
    id: screen
    objectName: "coinView"

    property PreferenceStore preferenceStore: null
    property PresentationHost presentationHost: PresentationHost.host
    readonly property CoinViewModel viewModel: model
    readonly property QtObject scene: sceneLoader.item

    // The bar's items (the tool cover shows them).
    principalBarItem: FlipCountView {
        headCount: model.headCount
        tailCount: model.tailCount
        coinType: model.coinType
    }
    trailingBarItem: ZerezozuActionButton {
        objectName: "resetCounterButton"
        kind: "icon"
        image: "common_reset"
        //% "Reset counter"
        text: qsTrId("coin_reset_counter")
        onClicked: resetConfirmation.open()
    }

    function flipCoin() { model.flip() }

    function presentOptions() {
        if (screen.presentationHost)
            screen.presentationHost.presentComponent(optionsSheet, {
                preferenceStore: screen.preferenceStore
            })
    }

    function presentHistory() {
        if (screen.presentationHost)
            screen.presentationHost.presentComponent(historySheet, { kind: "coin" })
    }

    CoinViewModel {
        id: model
        objectName: "coinViewModel"
        preferenceStore: screen.preferenceStore
    }

    ConfirmationDialog {
        id: resetConfirmation
        presentationHost: screen.presentationHost
        //% "Reset the head and tail counts?"
        title: qsTrId("coin_confirm_reset")
        destructiveTitle: qsTrId("coin_reset_counter")
        onConfirmed: model.resetCounters()
    }

    Component {
        id: optionsSheet
        CoinOptionView {
            onHistoryRequested: screen.presentHistory()
        }
    }

    Component {
        id: historySheet
        HistoryView {}
    }

    Rectangle {
        anchors.fill: parent
        color: Look.systemBackground
    }

    // The 3D scene is loaded with the screen, never at the app's start.
    Loader {
        id: sceneLoader
        objectName: "coinSceneLoader"
        // The scene takes the space above the buttons, and the coin rests in its middle.
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bottomBar.top
        source: Qt.resolvedUrl("CoinSceneView.qml")
        onLoaded: {
            item.coinType = Qt.binding(() => model.coinType)
            item.targetFlipSide = Qt.binding(() => model.targetFlipSide)
            item.flipRequested.connect(screen.flipCoin)
            item.flipStarted.connect(model.flipHaptics)
            item.flipEnded.connect(model.flipDidEnd)
        }
    }

    ZerezozuBottomActions {
        id: bottomBar
        objectName: "bottomActions"
        anchors.bottom: parent.bottom
        width: parent.width
        isMiddleProminent: true

        leading: ZerezozuActionButton {
            objectName: "optionsButton"
            image: "common_options"
            //% "Options"
            text: qsTrId("zerezozu_options")
            enabled: !model.isAnimating
            onClicked: screen.presentOptions()
        }
        middle: ZerezozuActionButton {
            objectName: "flipButton"
            //% "Flip"
            text: qsTrId("coin_flip")
            enabled: !model.isAnimating
            onClicked: screen.flipCoin()
        }
    }
}
