pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Zerezozu

// The wheel toolbar's tools menu: an icon-only button listing the coin, the number and the
// finger tool, in that order, and reporting the one chosen. Presenting it is the main
// screen's job.
ToolButton {
    id: menuButton
    objectName: "toolsMenuButton"

    // Called with the chosen tool's raw value (ToolType).
    signal selected(int tool)

    // The tools the menu lists, in order: coin, number, finger.
    readonly property var tools: [3, 2, 1]

    //% "Tools"
    Accessible.name: qsTrId("common_tools")
    implicitWidth: 44
    implicitHeight: 44

    contentItem: Item {
        SymbolIcon {
            anchors.centerIn: parent
            image: "common_tools"
            size: 24
            color: Look.accent
        }
    }
    background: null

    onClicked: menu.open()

    ListMenu {
        id: menu
        objectName: "toolsMenu"
        y: menuButton.height
        x: menuButton.width - width

        Repeater {
            model: menuButton.tools

            ListMenuItem {
                required property int modelData
                objectName: "toolsMenuItem_" + modelData
                text: ToolInfo.title(modelData)
                image: ToolInfo.image(modelData)
                onTriggered: menuButton.selected(modelData)
            }
        }
    }
}
