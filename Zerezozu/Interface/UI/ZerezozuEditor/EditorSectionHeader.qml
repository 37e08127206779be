import QtQuick
import Zerezozu

// A section's heading above its rows in the decision editor.
Text {
    width: parent ? parent.width : 0
    leftPadding: 32
    rightPadding: 32
    topPadding: 20
    bottomPadding: 6
    textFormat: Text.PlainText
    font.pixelSize: 13
    color: Look.secondaryLabel
    elide: Text.ElideRight
}
