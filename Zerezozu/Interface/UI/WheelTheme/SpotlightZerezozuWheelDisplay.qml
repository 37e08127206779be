import QtQuick
import Platform.Appearance
import Zerezozu

// The Spotlight display: the name as a bold rounded headline on a thin bar at the bottom of the
// upper half, the result at the top of the lower half, 8 apart. The name takes at most two
// lines and shrinks to 55 % before it is cut; the result two lines, shrinking to 50 %. Without
// a title action the headline is not a button.
Item {
    id: root

    property string name
    property string result
    property bool nameTappable: false

    signal nameTapped

    // The large-title and title3 text styles.
    readonly property real titleFontSize: 34
    readonly property real resultFontSize: 20
    readonly property real spacing: 8
    readonly property real halfHeight: Math.max(0, (height - spacing) / 2)
    // The system's default padding beside the headline.
    readonly property real sidePadding: 16
    readonly property font titleFont: RoundedFontDesign.roundedFontDesign(
                                          Qt.font({ pixelSize: titleFontSize, weight: Font.Bold }))

    Item {
        id: titlePart
        objectName: "spotlightZerezozuWheelTitle"
        anchors.top: parent.top
        width: parent.width
        height: root.halfHeight

        Text {
            id: titleText
            objectName: "spotlightZerezozuWheelTitleText"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: root.sidePadding
            anchors.rightMargin: root.sidePadding
            // Above the bar's 8 points of padding.
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            height: Math.max(0, Math.min(titleMetrics.height * 2, parent.height - 8))
            text: root.name
            textFormat: Text.PlainText
            color: Look.label
            font: root.titleFont
            fontSizeMode: Text.Fit
            minimumPixelSize: Math.floor(root.titleFontSize * 0.55)
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignBottom
            opacity: tap.pressed ? 0.7 : 1

            FontMetrics {
                id: titleMetrics
                font: root.titleFont
            }
        }

        // The underline: as wide as the headline's text, in the lowest 3 points of its padding.
        Rectangle {
            objectName: "spotlightZerezozuWheelUnderline"
            width: Math.min(titleText.contentWidth, titleText.width)
            height: 3
            radius: 1.5
            anchors.horizontalCenter: titleText.horizontalCenter
            anchors.bottom: parent.bottom
            color: Look.secondaryLabel
        }

        TapHandler {
            id: tap
            enabled: root.nameTappable
            onTapped: root.nameTapped()
        }
        Accessible.role: root.nameTappable ? Accessible.Button : Accessible.StaticText
        Accessible.name: root.name
    }

    Text {
        objectName: "spotlightZerezozuWheelResultText"
        width: parent.width
        height: Math.max(0, Math.min(resultMetrics.height * 2, root.halfHeight))
        y: root.halfHeight + root.spacing
        text: root.result
        textFormat: Text.PlainText
        color: Look.label
        font.pixelSize: root.resultFontSize
        font.weight: Font.DemiBold
        fontSizeMode: Text.Fit
        minimumPixelSize: Math.floor(root.resultFontSize * 0.5)
        maximumLineCount: 2
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignTop

        FontMetrics {
            id: resultMetrics
            font.pixelSize: root.resultFontSize
            font.weight: Font.DemiBold
        }
    }
}
