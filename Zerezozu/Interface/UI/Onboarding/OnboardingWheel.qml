import QtQuick
import Zerezozu

// The wheel demo of the first page: a sample wheel that comes in when the page is first
// current and spins once by itself half a second later (OnboardingWheelViewModel).
OnboardingDemoView {
    id: demo
    objectName: "onboardingWheel"

    readonly property OnboardingWheelViewModel viewModel: model

    OnboardingWheelViewModel {
        id: model
        isActive: demo.isActive
    }

    Item {
        id: wheelHolder
        objectName: "onboardingWheelHolder"
        // The wheel sits in the vertical middle, square, with the default padding around it.
        anchors.centerIn: parent
        width: Math.max(0, Math.min(demo.width, demo.height) - 32)
        height: width
        visible: opacity > 0
        opacity: model.showWheel ? 1 : 0
        scale: model.showWheel ? 1 : 0.8
        Behavior on opacity { NumberAnimation { duration: 350; easing.type: Easing.OutCubic } }
        Behavior on scale { NumberAnimation { duration: 350; easing.type: Easing.OutCubic } }
    }

    Binding {
        target: model.wheelItem
        property: "colorScheme"
        value: Look.dark ? "dark" : "light"
        when: model.wheelItem !== null
    }

    Component.onCompleted: {
        model.makeWheel(wheelHolder)
        model.appeared()
    }
}
