import QtQuick
import Zerezozu

// The coin demo of the second page: the first time its page is current the coin fades in and
// flips to a random side (OnboardingCoinViewModel); it stays interactive afterwards. The coin
// sits at the bottom of the demo's area, as wide as it and 1.8 times as high. The 3D scene is
// loaded only once the coin shows.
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
        width: demo.width
        height: 1.8 * demo.width
        x: 0
        y: demo.height - height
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
