pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// A row with an icon and title and a picker over `options`, tinted with the accent colour.
// The picker never changes the selection itself: a choice emits optionSelected(), and the
// caller writes its value back.
//   icon: url, symbol: string      the icon (one of them is expected)
//   renderingMode: string, title: string, badge: string   as IconTitleView
//   color: var                     colour of icon and title
//   options: var                   an array of choices (strings, numbers or objects)
//   optionText: function(option) → string   the text of a choice; default String(option)
//   selectedOption: var            the current choice (compared with ===)
//   pickerStyle: string            "menu" (default: the choice with ↕, a menu on tap) or
//                                  "segmented" (one segment per choice)
//   signal optionSelected(var option)
ZerezozuRow {
    id: row

    property url icon
    property string symbol: ""
    property string image: ""
    property string renderingMode: "template"
    property string title: ""
    property var color: undefined
    property string badge: ""
    property var options: []
    property var optionText: function (option) { return String(option) }
    property var selectedOption: undefined
    property string pickerStyle: "menu"

    signal optionSelected(var option)

    readonly property int selectedIndex: {
        for (let i = 0; i < options.length; ++i) {
            if (options[i] === selectedOption)
                return i
        }
        return -1
    }

    function choose(index) {
        if (index >= 0 && index < options.length && options[index] !== selectedOption)
            row.optionSelected(options[index])
    }

    leading: IconTitleView {
        icon: row.icon
        symbol: row.symbol
        image: row.image
        renderingMode: row.renderingMode
        title: row.title
        titleColor: row.color
        badge: row.badge
    }

    trailing: Item {
        implicitWidth: row.pickerStyle === "segmented" ? segments.implicitWidth : menuButton.implicitWidth
        implicitHeight: 32

        // Menu style.
        Item {
            id: menuButton
            objectName: "pickerMenuButton"
            visible: row.pickerStyle !== "segmented"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: choiceText.implicitWidth + 4 + arrows.width
            implicitHeight: 32
            width: implicitWidth
            height: implicitHeight
            opacity: menuTap.pressed ? 0.5 : 1

            Text {
                id: choiceText
                anchors.verticalCenter: parent.verticalCenter
                text: row.selectedIndex >= 0 ? row.optionText(row.options[row.selectedIndex]) : ""
                textFormat: Text.PlainText
                font.pixelSize: 17
                color: Look.accent
            }

            SymbolIcon {
                id: arrows
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                symbol: "chevron.up.chevron.down"
                size: 18
                color: Look.accent
            }

            MouseArea {
                id: menuTap
                anchors.fill: parent
                onClicked: menu.popup(menuButton, menuButton.width - menu.width, menuButton.height)
            }

            ListMenu {
                id: menu
                width: 220

                Repeater {
                    model: row.pickerStyle !== "segmented" ? row.options : []

                    MenuItem {
                        id: menuOption
                        required property var modelData
                        required property int index
                        text: row.optionText(modelData)
                        onTriggered: row.choose(index)

                        contentItem: Item {
                            implicitHeight: 40

                            SymbolIcon {
                                visible: menuOption.index === row.selectedIndex
                                anchors.verticalCenter: parent.verticalCenter
                                symbol: "checkmark"
                                size: 18
                                color: Look.label
                            }

                            Text {
                                x: 28
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - x
                                text: row.optionText(menuOption.modelData)
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: 17
                                color: Look.label
                            }
                        }
                        background: Rectangle {
                            color: menuOption.highlighted ? Look.tertiarySystemFill : "transparent"
                            radius: 8
                        }
                    }
                }
            }
        }

        // Segmented style.
        Rectangle {
            id: segments
            visible: row.pickerStyle === "segmented"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: segmentRow.implicitWidth + 4
            implicitHeight: 32
            width: implicitWidth
            height: implicitHeight
            radius: 9
            color: Look.tertiarySystemFill

            Row {
                id: segmentRow
                x: 2
                y: 2

                Repeater {
                    model: row.pickerStyle === "segmented" ? row.options : []

                    Rectangle {
                        required property var modelData
                        required property int index
                        width: Math.max(48, segmentText.implicitWidth + 20)
                        height: 28
                        radius: 7
                        color: index === row.selectedIndex ? (Look.dark ? Look.color("systemGray3") : "white")
                                                           : "transparent"

                        Text {
                            id: segmentText
                            anchors.centerIn: parent
                            text: row.optionText(parent.modelData)
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            font.weight: parent.index === row.selectedIndex ? Font.DemiBold : Font.Normal
                            color: parent.index === row.selectedIndex ? Look.accent : Look.label
                        }

                        MouseArea {
                            anchors.fill: parent
                            onClicked: row.choose(parent.index)
                        }
                    }
                }
            }
        }
    }
}
