import QtQuick
import Zerezozu

// The Classic layout's result: large semibold text at the top of its space, wrapping over as
// many lines as fit and shrinking to half its size before it is cut.
Item {
    id: root

    property defaultZerezozuWheelDisplayMetrics metrics
    property string text

    Text {
        objectName: "defaultZerezozuWheelResultText"
        anchors.fill: parent
        text: root.text
        textFormat: Text.PlainText
        color: Look.label
        font.pixelSize: root.metrics.resultFontSize
        font.weight: Font.DemiBold
        fontSizeMode: Text.Fit
        minimumPixelSize: Math.floor(root.metrics.resultFontSize * root.metrics.resultMinimumScale)
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignTop
    }
}
