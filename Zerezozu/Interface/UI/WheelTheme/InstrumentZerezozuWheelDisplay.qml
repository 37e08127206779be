pragma ComponentBehavior: Bound

import QtQuick
import Zerezozu

// The Instrument read-out: an inset screen in a rounded bezel, centred in the display region,
// with the title row (icon and title), the result (always two lines high), and the status row
// (the option count and the badges of the active settings), parted by thin lines. Its colours
// follow the scheme. It takes no touches.
Item {
    id: root

    property string title
    // "" for none.
    property string icon
    property string result
    property int availableOptionCount
    property int totalOptionCount
    // [zerezozuWheelDisplayFeature] in badge order.
    property var features: []

    readonly property bool dark: Look.dark
    // The panel's colours, light and dark.
    readonly property color bezelTop: dark ? Qt.rgba(0, 0, 0, 0.13) : Qt.rgba(0, 0, 0, 0.09)
    readonly property color bezelMiddle: dark ? Qt.rgba(0, 0, 0, 0.055) : Qt.rgba(0, 0, 0, 0.035)
    readonly property color bezelBottom: dark ? Qt.rgba(0xE8 / 255, 0xDD / 255, 0xCD / 255, 0.07)
                                              : Qt.rgba(1, 1, 1, 0.16)
    readonly property color bezelHighlight: dark ? Qt.rgba(0xD8 / 255, 0xD0 / 255, 0xC2 / 255, 0.07)
                                                 : Qt.rgba(1, 1, 1, 0.45)
    readonly property color screenFill: dark ? Qt.rgba(0x34 / 255, 0x3C / 255, 0x33 / 255, 0.94)
                                             : Qt.rgba(0xF4 / 255, 0xF6 / 255, 0xEE / 255, 0.94)
    readonly property color screenInnerShadow: dark ? Qt.rgba(0xD7 / 255, 0xE0 / 255, 0xCB / 255, 0.075)
                                                    : Qt.rgba(1, 1, 1, 0.25)
    readonly property color screenBorder: dark ? Qt.rgba(0xF1 / 255, 0xF7 / 255, 0xDE / 255, 0.09)
                                               : Qt.rgba(0, 0, 0, 0.14)
    readonly property color resultForeground: dark ? "#EFF4E9" : "#1B201B"
    readonly property color titleForeground: dark ? "#C1CBBE" : "#4A5148"
    readonly property color dividerLine: dark ? Qt.rgba(0xF1 / 255, 0xF7 / 255, 0xDE / 255, 0.12)
                                              : Qt.rgba(0, 0, 0, 0.18)

    // Text styles: headline, title, footnote.
    readonly property real headlineSize: 17
    readonly property real titleSize: 28
    readonly property real footnoteSize: 13

    enabled: false

    Item {
        id: bezel
        objectName: "instrumentBezel"
        width: parent.width
        height: screen.height + 24
        anchors.verticalCenter: parent.verticalCenter

        Rectangle {
            anchors.fill: parent
            radius: 24
            gradient: Gradient {
                GradientStop { position: 0; color: root.bezelTop }
                GradientStop { position: 0.5; color: root.bezelMiddle }
                GradientStop { position: 1; color: root.bezelBottom }
            }
        }
        // The rim highlight shows along the lower part of the bezel only.
        Repeater {
            model: [{ from: 0.82, to: 0.94, opacity: 0.65 }, { from: 0.94, to: 1, opacity: 1 }]
            delegate: Item {
                required property var modelData
                y: bezel.height * modelData.from
                width: bezel.width
                height: bezel.height * (modelData.to - modelData.from)
                clip: true
                opacity: modelData.opacity
                Rectangle {
                    y: -parent.y
                    width: bezel.width
                    height: bezel.height
                    radius: 24
                    color: "transparent"
                    border.width: 1.4
                    border.color: root.bezelHighlight
                }
            }
        }

        Item {
            id: screen
            objectName: "instrumentDisplayScreen"
            x: 12
            y: 12
            width: bezel.width - 24
            height: rows.height

            Rectangle {
                anchors.fill: parent
                radius: 12
                color: root.screenFill
                border.width: 1
                border.color: root.screenBorder
            }
            // The screen's inner glow, just inside its border.
            Rectangle {
                anchors.fill: parent
                anchors.margins: 1
                radius: 11
                color: "transparent"
                border.width: 3
                border.color: root.screenInnerShadow
            }

            Column {
                id: rows
                width: parent.width

                Row {
                    objectName: "instrumentTitleRow"
                    anchors.horizontalCenter: parent.horizontalCenter
                    topPadding: 8
                    bottomPadding: 8
                    spacing: 8
                    Text {
                        objectName: "instrumentIcon"
                        visible: root.icon.length > 0
                        text: root.icon
                        textFormat: Text.PlainText
                        font.pixelSize: root.headlineSize
                        font.weight: Font.Medium
                        color: root.titleForeground
                        Accessible.ignored: true
                    }
                    Text {
                        objectName: "instrumentTitle"
                        width: Math.min(implicitWidth, rows.width - 32
                                        - (root.icon.length > 0 ? root.headlineSize * 1.4 + 8 : 0))
                        text: root.title
                        textFormat: Text.PlainText
                        font.pixelSize: root.headlineSize
                        font.weight: Font.Medium
                        color: root.titleForeground
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Math.floor(root.headlineSize * 0.65)
                        maximumLineCount: 1
                        elide: Text.ElideRight
                    }
                }
                Rectangle { width: parent.width; height: 1; color: root.dividerLine }

                Item {
                    objectName: "instrumentResultRow"
                    width: parent.width
                    // Always two lines of result text high, whatever the result.
                    height: resultMetrics.height * 2 + 32
                    FontMetrics {
                        id: resultMetrics
                        font.pixelSize: root.titleSize
                        font.weight: Font.DemiBold
                    }
                    Text {
                        objectName: "instrumentResult"
                        anchors.fill: parent
                        anchors.margins: 16
                        text: root.result
                        textFormat: Text.PlainText
                        color: root.resultForeground
                        font.pixelSize: root.titleSize
                        font.weight: Font.DemiBold
                        fontSizeMode: Text.Fit
                        minimumPixelSize: Math.floor(root.titleSize * 0.4)
                        maximumLineCount: 2
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
                Rectangle { width: parent.width; height: 1; color: root.dividerLine }

                Item {
                    objectName: "instrumentStatusRow"
                    width: parent.width
                    height: countText.implicitHeight + 16
                    Text {
                        id: countText
                        objectName: "instrumentCount"
                        anchors.left: parent.left
                        anchors.leftMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        text: ZerezozuWheelThemeCatalog.optionCountText(root.availableOptionCount,
                                                                        root.totalOptionCount)
                        textFormat: Text.PlainText
                        font.pixelSize: root.footnoteSize
                        font.weight: Font.Medium
                        color: Look.secondaryLabel
                        maximumLineCount: 1
                    }
                    Row {
                        objectName: "instrumentBadges"
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        Repeater {
                            model: root.features
                            delegate: SymbolIcon {
                                required property var modelData
                                width: 18
                                size: root.footnoteSize
                                symbol: modelData.symbol
                                color: Look.secondaryLabel
                                Accessible.name: modelData.title
                                Accessible.description: modelData.accessibilityValue
                            }
                        }
                    }
                }
            }
        }
    }
}
