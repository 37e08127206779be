import QtQuick
import Zerezozu

// The coin demo of the second page: the first time its page is current the coin fades in and
// flips to a random side (OnboardingCoinViewModel); it stays interactive afterwards. The scene
// takes the demo's area and the coin rests in its middle. The 3D scene is loaded only once the
// coin shows.
OnboardingDemoView {
    id: demo
    objectName: "onboardingCoin"

    readonly property OnboardingCoinViewModel viewModel: model
    readonly property QtObject scene: sceneLoader.item

    OnboardingCoinViewModel {
        id: model
        isActive: demo.isActive
    }

    Loader {
        id: sceneLoader
        objectName: "onboardingCoinScene"
        active: model.showCoin
        anchors.fill: parent
        opacity: status === Loader.Ready ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 350; easing.type: Easing.OutQuad } }
        source: Qt.resolvedUrl("../Coin/CoinSceneView.qml")
        onLoaded: {
            item.coinType = "panda"
            item.targetFlipSide = Qt.binding(() => model.targetFlipSide)
            item.flipRequested.connect(model.flipToRandomSide)
            item.flipStarted.connect(model.flipHaptics)
            item.flipEnded.connect(model.flipDidEnd)
        }
    }

    Component.onCompleted: model.appeared()
}
