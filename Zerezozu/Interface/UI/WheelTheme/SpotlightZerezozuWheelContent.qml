import QtQuick
import Zerezozu

// The Spotlight theme's layout: the underlined headline and the result beside or above the
// wheel. Nothing is drawn behind the body.
ZerezozuWheelThemeLayout {
    id: root

    ZerezozuWheelThemeBody {
        anchors.fill: parent
        anchors.bottomMargin: root.bottomInset
        wheel: root.wheel
        display: SpotlightZerezozuWheelDisplay {
            objectName: "spotlightZerezozuWheelDisplay"
            name: root.display.title
            result: root.display.resultText
            nameTappable: root.titleTappable
            onNameTapped: root.tapTitle()
        }
    }
}
