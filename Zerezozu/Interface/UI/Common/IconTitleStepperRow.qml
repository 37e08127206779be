pragma ComponentBehavior: Bound

import QtQuick
import Zerezozu

// A row with an icon and title, the value as text (at least 30 wide, centred) and a stepper
// of − and + that stops at its bounds. The stepper never changes the value itself: a step
// emits stepperValueEdited(), and the caller writes its value back.
//   icon: url, symbol: string, renderingMode: string, title: string, titleColor: var,
//   badge: string                  as IconTitleView
//   stepperValue: real
//   stepperMinimum: real, stepperMaximum: real   the bounds, inclusive
//   stepperIncrement: real         default 1
//   displayValue: function(value) → string       default: the number as text
//   signal stepperValueEdited(real value)
ZerezozuRow {
    id: row

    property url icon
    property string symbol: ""
    property string image: ""
    property string renderingMode: "template"
    property string title: ""
    property var titleColor: undefined
    property string badge: ""
    property real stepperValue: 0
    property real stepperMinimum: 0
    property real stepperMaximum: 100
    property real stepperIncrement: 1
    property var displayValue: function (value) { return String(value) }

    signal stepperValueEdited(real value)

    function step(direction) {
        const next = Math.min(row.stepperMaximum,
                              Math.max(row.stepperMinimum,
                                       row.stepperValue + direction * row.stepperIncrement))
        if (next !== row.stepperValue)
            row.stepperValueEdited(next)
    }

    leading: IconTitleView {
        icon: row.icon
        symbol: row.symbol
        image: row.image
        renderingMode: row.renderingMode
        title: row.title
        titleColor: row.titleColor
        badge: row.badge
    }

    trailing: Row {
        spacing: 8

        Text {
            objectName: "stepperValueText"
            width: Math.max(30, implicitWidth)
            height: 32
            text: row.displayValue(row.stepperValue)
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 17
            color: Look.label
        }

        // The platform's stepper: two halves in one rounded capsule, split by a hairline.
        Rectangle {
            width: 94
            height: 32
            radius: 8
            color: Look.tertiarySystemFill

            Repeater {
                model: [-1, 1]

                Item {
                    required property int modelData
                    readonly property bool atBound: modelData < 0
                                                    ? row.stepperValue <= row.stepperMinimum
                                                    : row.stepperValue >= row.stepperMaximum
                    objectName: modelData < 0 ? "stepperDecrement" : "stepperIncrement"
                    x: modelData < 0 ? 0 : 47
                    width: 47
                    height: 32

                    SymbolIcon {
                        anchors.centerIn: parent
                        materialIcon: parent.modelData < 0 ? "remove" : "add"
                        size: 20
                        color: Look.label
                        opacity: parent.atBound ? 0.3 : (stepTap.pressed ? 0.5 : 1)
                    }

                    MouseArea {
                        id: stepTap
                        anchors.fill: parent
                        enabled: !parent.atBound
                        onClicked: row.step(parent.modelData)
                    }
                }
            }

            Rectangle {
                x: 47
                anchors.verticalCenter: parent.verticalCenter
                width: 1
                height: 18
                color: Look.separator
            }
        }
    }
}
