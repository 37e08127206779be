import QtQuick
import Zerezozu

// The number demo of the third page: counts through random numbers and settles on 42, once,
// when its page is first current (OnboardingNumberViewModel).
OnboardingDemoView {
    id: demo
    objectName: "onboardingNumber"

    readonly property OnboardingNumberViewModel viewModel: model

    // The page has left the screen: the count stops where it is.
    function leftScreen() { model.stopTimer() }

    OnboardingNumberViewModel {
        id: model
        isActive: demo.isActive
    }

    Text {
        objectName: "onboardingNumberText"
        anchors.centerIn: parent
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        text: model.text
        textFormat: Text.PlainText
        font.pixelSize: model.fontPixelSize
        font.weight: Font.Medium
        color: Look.label
    }

    Component.onCompleted: model.appeared()
    Component.onDestruction: model.stopTimer()
}
