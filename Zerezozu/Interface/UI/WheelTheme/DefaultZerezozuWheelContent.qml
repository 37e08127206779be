import QtQuick
import Zerezozu

// The Classic theme's layout: the name and result display beside or above the wheel. Nothing
// is drawn behind the body.
ZerezozuWheelThemeLayout {
    id: root

    ZerezozuWheelThemeBody {
        anchors.fill: parent
        anchors.bottomMargin: root.bottomInset
        wheel: root.wheel
        display: DefaultZerezozuWheelDisplay {
            objectName: "defaultZerezozuWheelDisplay"
            name: root.display.title
            icon: root.display.icon
            result: root.display.resultText
            nameTappable: root.titleTappable
            onNameTapped: root.tapTitle()
        }
    }
}
