import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Platform.Appearance
import Zerezozu

// A small dismissible hint: an icon and a line or two of text, a pill button that leads to more
// help and a close button. It keeps no state: whoever shows it decides when it goes and what
// the buttons do.
Item {
    id: card

    // The hint and its system symbol.
    property string text
    property string symbol
    property string buttonTitle
    readonly property color accentColor: Look.accent
    readonly property color pillColor: Look.dark ? Look.color("tertiarySystemGroupedBackground")
                                                 : Look.color("tertiarySystemGroupedBackground")

    signal action()
    signal dismissed()

    implicitWidth: content.implicitWidth + 32
    implicitHeight: content.implicitHeight + 16

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Look.thinMaterial
        border.width: 2
        border.color: Qt.rgba(card.accentColor.r, card.accentColor.g, card.accentColor.b, 0.1)
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 8

        Text {
            text: SystemSymbols.glyph(card.symbol)
            font.family: SystemSymbols.fontFamily
            font.pixelSize: 16
            color: card.accentColor
            visible: card.symbol.length > 0
        }
        Text {
            Layout.fillWidth: true
            text: card.text
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Look.label
            // The whole hint, over a few lines on a narrow screen.
            wrapMode: Text.Wrap
        }
        AbstractButton {
            id: helpButton
            objectName: "tipHelpButton"
            // The buttons leave the keyboard focus where it is: taking it would end the
            // editing that shows the card, and the card would go under the finger.
            focusPolicy: Qt.NoFocus
            implicitWidth: helpLabel.implicitWidth + 16
            implicitHeight: helpLabel.implicitHeight + 8
            background: Rectangle {
                radius: height / 2
                color: card.pillColor
                opacity: helpButton.pressed ? 0.6 : 1
            }
            contentItem: Text {
                id: helpLabel
                text: card.buttonTitle
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: card.accentColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: card.action()
        }
        AbstractButton {
            id: closeButton
            objectName: "tipCloseButton"
            focusPolicy: Qt.NoFocus
            //% "Cancel"
            Accessible.name: qsTrId("common_cancel")
            implicitWidth: 24
            implicitHeight: 24
            background: Rectangle {
                radius: width / 2
                color: card.pillColor
                opacity: closeButton.pressed ? 0.6 : 1
            }
            contentItem: Text {
                text: SystemSymbols.glyph("xmark")
                font.family: SystemSymbols.fontFamily
                font.pixelSize: 12
                color: card.accentColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: card.dismissed()
        }
    }
}
