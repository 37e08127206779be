pragma ComponentBehavior: Bound

import QtQuick
import Zerezozu

// The Alloy display panel, centred in the display region: a status bar (the option count and
// the badges of the active settings) over the icon and title and the result, behind glass in a
// dark bezel. The result area is always at least two lines high and takes up to four, shrinking
// to 20 % before it is cut; the title stays on one line, shrinking to 65 %. With a title action
// the whole panel is a button. Every colour follows the scheme; nothing animates.
Item {
    id: root

    // "" for none.
    property string icon
    property string title
    property string result
    property int availableOptionCount
    property int totalOptionCount
    // [zerezozuWheelDisplayFeature] in badge order.
    property var features: []
    property bool titleTappable: false

    signal titleTapped

    readonly property bool dark: Look.dark
    // Text styles: caption, headline, title.
    readonly property real captionSize: 12
    readonly property real headlineSize: 17
    readonly property real titleSize: 28

    Item {
        id: panel
        objectName: "alloyPanel"
        width: parent.width
        height: glass.height + 8
        anchors.verticalCenter: parent.verticalCenter
        opacity: tap.pressed ? 0.85 : 1

        // The bezel, with its top highlight fading out by the middle.
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: root.dark ? Qt.rgba(0.07, 0.075, 0.085, 1) : Qt.rgba(0.22, 0.23, 0.25, 1)
        }
        Item {
            width: parent.width
            height: parent.height / 2
            clip: true
            Rectangle {
                width: panel.width
                height: panel.height
                radius: 14
                color: "transparent"
                border.width: 0.75
                border.color: Qt.rgba(1, 1, 1, root.dark ? 0.08 : 0.16)
            }
        }

        Rectangle {
            id: glass
            objectName: "alloyGlass"
            x: 4
            y: 4
            width: panel.width - 8
            height: content.height
            radius: 10
            clip: true
            gradient: Gradient {
                GradientStop { position: 0; color: root.dark ? "black" : Qt.rgba(0.97, 0.975, 0.98, 1) }
                GradientStop { position: 1; color: root.dark ? "black" : Qt.rgba(0.87, 0.88, 0.90, 1) }
            }

            Column {
                id: content
                width: parent.width

                // The status bar.
                Rectangle {
                    objectName: "alloyStatusBar"
                    width: parent.width
                    height: countText.implicitHeight + 12
                    gradient: Gradient {
                        GradientStop { position: 0; color: Qt.rgba(Look.systemBlue.r, Look.systemBlue.g, Look.systemBlue.b, 0.08) }
                        GradientStop { position: 1; color: Qt.rgba(Look.systemBlue.r, Look.systemBlue.g, Look.systemBlue.b, 0.22) }
                    }
                    Text {
                        id: countText
                        objectName: "alloyCount"
                        anchors.left: parent.left
                        anchors.leftMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        text: ZerezozuWheelThemeCatalog.optionCountText(root.availableOptionCount,
                                                                        root.totalOptionCount)
                        textFormat: Text.PlainText
                        font.pixelSize: root.captionSize
                        font.weight: Font.Medium
                        color: Look.secondaryLabel
                        maximumLineCount: 1
                    }
                    Row {
                        objectName: "alloyBadges"
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        Repeater {
                            model: root.features
                            delegate: SymbolIcon {
                                required property var modelData
                                width: 16
                                size: root.captionSize
                                symbol: modelData.symbol
                                color: Look.secondaryLabel
                                Accessible.name: modelData.title
                                Accessible.description: modelData.accessibilityValue
                            }
                        }
                    }
                    // The hairline under it.
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 0.5
                        color: root.dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0, 0, 0, 0.12)
                    }
                }

                Column {
                    width: parent.width
                    topPadding: 16
                    bottomPadding: 16
                    spacing: 8

                    Row {
                        objectName: "alloyTitleRow"
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 8
                        Text {
                            objectName: "alloyIcon"
                            visible: root.icon.length > 0
                            text: root.icon
                            textFormat: Text.PlainText
                            font.pixelSize: root.headlineSize
                            font.weight: Font.Medium
                            Accessible.ignored: true
                        }
                        Text {
                            objectName: "alloyTitle"
                            width: Math.min(implicitWidth, content.width - 32
                                            - (root.icon.length > 0 ? root.headlineSize * 1.4 + 8 : 0))
                            text: root.title
                            textFormat: Text.PlainText
                            font.pixelSize: root.headlineSize
                            font.weight: Font.Medium
                            color: root.dark ? Qt.rgba(1, 1, 1, 0.78) : Qt.rgba(0, 0, 0, 0.58)
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Math.floor(root.headlineSize * 0.65)
                            maximumLineCount: 1
                            elide: Text.ElideRight
                        }
                    }

                    Item {
                        objectName: "alloyResultArea"
                        x: 16
                        width: parent.width - 32
                        // At least two lines of the title font; up to four.
                        height: Math.max(resultMetrics.height * 2,
                                         Math.min(resultText.implicitHeight, resultMetrics.height * 4))
                        FontMetrics {
                            id: resultMetrics
                            font.pixelSize: root.titleSize
                            font.weight: Font.DemiBold
                        }
                        Text {
                            id: resultText
                            objectName: "alloyResult"
                            anchors.fill: parent
                            text: root.result
                            textFormat: Text.PlainText
                            font.pixelSize: root.titleSize
                            font.weight: Font.DemiBold
                            color: root.dark ? Qt.rgba(1, 1, 1, 0.96) : Qt.rgba(0, 0, 0, 0.86)
                            fontSizeMode: Text.Fit
                            minimumPixelSize: Math.max(1, Math.floor(root.titleSize * 0.2))
                            maximumLineCount: 4
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignTop
                        }
                    }
                }
            }
        }
        // The glass's border.
        Rectangle {
            x: glass.x
            y: glass.y
            width: glass.width
            height: glass.height
            radius: 10
            color: "transparent"
            border.width: 1
            border.color: Qt.rgba(0, 0, 0, 0.32)
        }

        TapHandler {
            id: tap
            enabled: root.titleTappable
            onTapped: root.titleTapped()
        }
        Accessible.role: root.titleTappable ? Accessible.Button : Accessible.StaticText
        Accessible.name: root.title
    }
}
