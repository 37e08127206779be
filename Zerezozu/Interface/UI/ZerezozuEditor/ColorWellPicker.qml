pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zerezozu

// The colour picker behind an option's colour well: a grid of ready colours in rows of hues
// and shades, and a hue, saturation and brightness mix for anything else. Opacity is not
// offered. A pick is reported at once; the picker stays until closed.
Popup {
    id: picker

    // The colour shown as chosen when the picker opens.
    property color selectedColor: "#FF3B30"

    signal picked(color color)

    modal: true
    padding: 16
    width: Math.min(360, parent ? parent.width - 32 : 360)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0

    readonly property var hues: [0, 30, 50, 120, 170, 200, 225, 265, 300, 330]

    background: Rectangle {
        radius: 16
        color: Look.secondarySystemGroupedBackground
        border.width: 1
        border.color: Look.separator
    }

    // The colour the picker shows as chosen: the given one when it opens, then each pick.
    // Kept apart from selectedColor, so the owner's binding of that stays.
    property color shownColor: selectedColor

    onAboutToShow: show(selectedColor)

    // Shows `color` as chosen: its swatch marked, the sliders and the mix set to it.
    function show(color) {
        shownColor = color
        // A grey has no hue (-1); its sliders keep the hue they had.
        if (color.hsvHue >= 0)
            hueSlider.value = color.hsvHue
        saturationSlider.value = color.hsvSaturation
        brightnessSlider.value = color.hsvValue
    }

    function mix() {
        return Qt.hsva(hueSlider.value, saturationSlider.value, brightnessSlider.value, 1)
    }

    contentItem: ColumnLayout {
        spacing: 12

        Grid {
            id: swatches
            Layout.alignment: Qt.AlignHCenter
            columns: picker.hues.length
            spacing: 6

            Repeater {
                // Three shades of every hue, then a row of greys.
                model: picker.hues.length * 4

                delegate: Rectangle {
                    required property int index

                    readonly property int shade: Math.floor(index / picker.hues.length)
                    readonly property int hueIndex: index % picker.hues.length
                    readonly property color swatch: shade === 3
                        ? Qt.hsva(0, 0, 1 - hueIndex / (picker.hues.length - 1), 1)
                        : Qt.hsva(picker.hues[hueIndex] / 360, [0.35, 0.75, 0.9][shade],
                                  [1, 0.95, 0.65][shade], 1)

                    objectName: "swatch_" + index
                    width: 26
                    height: 26
                    radius: 13
                    color: swatch
                    border.width: Qt.colorEqual(swatch, picker.shownColor) ? 3 : 1
                    border.color: Qt.colorEqual(swatch, picker.shownColor) ? Look.accent
                                                                            : Look.separator

                    TapHandler {
                        onTapped: {
                            picker.show(parent.swatch)
                            picker.picked(parent.swatch)
                        }
                    }
                }
            }
        }

        Rectangle {
            objectName: "colorMix"
            Layout.fillWidth: true
            Layout.preferredHeight: 28
            radius: 14
            color: picker.mix()
            border.width: 1
            border.color: Look.separator
        }

        MixSlider {
            id: hueSlider
            objectName: "hueSlider"
            Layout.fillWidth: true
            track: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: "#FF0000" }
                GradientStop { position: 0.17; color: "#FFFF00" }
                GradientStop { position: 0.33; color: "#00FF00" }
                GradientStop { position: 0.5; color: "#00FFFF" }
                GradientStop { position: 0.67; color: "#0000FF" }
                GradientStop { position: 0.83; color: "#FF00FF" }
                GradientStop { position: 1.0; color: "#FF0000" }
            }
        }
        MixSlider {
            id: saturationSlider
            objectName: "saturationSlider"
            Layout.fillWidth: true
            track: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: Qt.hsva(hueSlider.value, 0, brightnessSlider.value, 1) }
                GradientStop { position: 1.0; color: Qt.hsva(hueSlider.value, 1, brightnessSlider.value, 1) }
            }
        }
        MixSlider {
            id: brightnessSlider
            objectName: "brightnessSlider"
            Layout.fillWidth: true
            track: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: "#000000" }
                GradientStop { position: 1.0; color: Qt.hsva(hueSlider.value, saturationSlider.value, 1, 1) }
            }
        }
    }

    // A slider over a gradient track; moving it picks the mixed colour.
    component MixSlider: Slider {
        id: slider

        property Gradient track

        from: 0
        to: 1
        background: Rectangle {
            x: slider.leftPadding
            y: slider.topPadding + (slider.availableHeight - height) / 2
            width: slider.availableWidth
            height: 12
            radius: 6
            gradient: slider.track
        }
        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
            y: slider.topPadding + (slider.availableHeight - height) / 2
            width: 22
            height: 22
            radius: 11
            color: "white"
            border.width: 1
            border.color: "#C7C7CC"
        }
        onMoved: {
            const mixed = picker.mix()
            picker.shownColor = mixed
            picker.picked(mixed)
        }
    }
}
