import QtQuick
import Zerezozu

// The note under a card of an options sheet (OptionSheet).
Text {
    width: parent ? parent.width : 0
    leftPadding: 32
    rightPadding: 32
    topPadding: 6
    bottomPadding: 4
    wrapMode: Text.Wrap
    textFormat: Text.PlainText
    font.pixelSize: 13
    color: Look.secondaryLabel
}
