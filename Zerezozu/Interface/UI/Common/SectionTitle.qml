import QtQuick
import Zerezozu

// A section heading: bold, title-2 size, taking the full width with the text at the leading
// edge, with the default padding above it.
//   title: string   the heading, already localised
Item {
    id: root

    property string title: ""

    implicitWidth: text.implicitWidth
    implicitHeight: 8 + text.implicitHeight

    Text {
        id: text
        y: 8
        width: parent.width
        text: root.title
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
        font.pixelSize: 22
        font.bold: true
        color: Look.label
    }
}
