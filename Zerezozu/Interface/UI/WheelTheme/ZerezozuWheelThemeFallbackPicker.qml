pragma ComponentBehavior: Bound

import QtQuick
import Zerezozu

// The form picker (before system 17): a section of the catalogue's themes and one of the
// palettes, a row each with its name and, on the current one, the check mark. A tap goes to
// the view model.
Flickable {
    id: root

    property ZerezozuWheelThemeViewModel viewModel

    objectName: "zerezozuWheelThemeFallbackPicker"
    contentHeight: form.height
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    component Section: Column {
        id: section
        required property string header
        required property var items
        required property string currentID
        signal picked(string id)

        width: root.width
        spacing: 6

        Text {
            x: 32
            width: parent.width - 64
            text: section.header
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Look.secondaryLabel
        }
        Rectangle {
            x: 16
            width: parent.width - 32
            height: rows.height
            radius: 10
            clip: true
            color: Look.secondarySystemGroupedBackground

            Column {
                id: rows
                width: parent.width
                Repeater {
                    model: section.items
                    delegate: FormCellBackground {
                        id: cell
                        required property var modelData
                        required property int index
                        readonly property bool isSelected: modelData.id === section.currentID
                        objectName: "row_" + modelData.id
                        width: rows.width
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.name
                        Accessible.checkable: true
                        Accessible.checked: isSelected

                        Item {
                            implicitHeight: Math.max(title.implicitHeight, 24)
                            Text {
                                id: title
                                anchors.left: parent.left
                                anchors.right: check.left
                                anchors.rightMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                text: cell.modelData.name
                                textFormat: Text.PlainText
                                font.pixelSize: 17
                                color: Look.label
                                wrapMode: Text.Wrap
                            }
                            SymbolIcon {
                                id: check
                                objectName: "rowCheck"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                visible: cell.isSelected
                                size: 24
                                image: "common_check"
                                color: Look.accent
                            }
                        }
                        TapHandler {
                            onTapped: section.picked(cell.modelData.id)
                        }
                        Rectangle {
                            visible: cell.index > 0
                            x: 16
                            width: parent.width - 16
                            height: 0.5
                            color: Look.separator
                        }
                    }
                }
            }
        }
    }

    Column {
        id: form
        width: root.width
        topPadding: 16
        bottomPadding: 32
        spacing: 28

        Section {
            objectName: "themeSection"
            //% "Themes"
            header: qsTrId("wheel_theme_section_themes")
            items: root.viewModel ? root.viewModel.themes : []
            currentID: root.viewModel ? root.viewModel.currentThemeID : ""
            onPicked: id => root.viewModel.selectTheme(id)
        }
        Section {
            objectName: "paletteSection"
            //% "Colour palettes"
            header: qsTrId("wheel_theme_section_color_palettes")
            items: root.viewModel ? root.viewModel.palettes : []
            currentID: root.viewModel ? root.viewModel.currentPaletteID : ""
            onPicked: id => root.viewModel.selectPalette(id)
        }
    }
}
