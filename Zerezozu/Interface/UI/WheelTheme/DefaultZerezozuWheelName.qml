import QtQuick
import Zerezozu

// The Classic layout's name card: the decision's name on a rounded card that is a plain button,
// with the emoji straddling the card's top edge. The card sits at the bottom of the space it
// gets, hugging its text; a long name wraps to two lines and shrinks to 70 % before it is cut.
Item {
    id: root

    property defaultZerezozuWheelDisplayMetrics metrics
    property string name
    // "" for none.
    property string icon
    // false: the card still looks and behaves like a button, a tap does nothing.
    property bool tappable: false

    signal nameTapped

    Text {
        id: nameText
        objectName: "defaultZerezozuWheelNameText"

        // The box the name may fill: the whole width and at most two lines at full size.
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: root.metrics.namePadding
        height: Math.max(0, Math.min(fullSizeMetrics.height * root.metrics.nameMaximumLines,
                                     root.height - 2 * root.metrics.namePadding))
        text: root.name
        textFormat: Text.PlainText
        color: Look.accent
        font.pixelSize: root.metrics.nameFontSize
        font.weight: Font.Medium
        fontSizeMode: Text.Fit
        minimumPixelSize: Math.floor(root.metrics.nameFontSize * root.metrics.nameMinimumScale)
        maximumLineCount: root.metrics.nameMaximumLines
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignBottom
        z: 1

        FontMetrics {
            id: fullSizeMetrics
            font.pixelSize: root.metrics.nameFontSize
            font.weight: Font.Medium
        }
    }

    Rectangle {
        id: card
        objectName: "defaultZerezozuWheelNameCard"

        readonly property real contentWidth: Math.min(nameText.contentWidth, nameText.width)
        readonly property real contentHeight: Math.min(nameText.contentHeight, nameText.height)

        width: contentWidth + 2 * root.metrics.namePadding
        height: contentHeight + 2 * root.metrics.namePadding
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        radius: root.metrics.nameCornerRadius
        color: Look.secondarySystemBackground
        opacity: tap.pressed ? 0.7 : 1

        Accessible.role: Accessible.Button
        Accessible.name: root.name
        Accessible.onPressAction: root.tapName()

        TapHandler {
            id: tap
            onTapped: root.tapName()
        }
    }

    EmojiText {
        id: iconText
        objectName: "defaultZerezozuWheelIcon"

        visible: root.icon.length > 0
        text: root.icon
        font.pixelSize: root.metrics.iconFontSize
        font.weight: Font.Medium
        anchors.horizontalCenter: card.horizontalCenter
        // The emoji's centre stands 8 above the card's top edge.
        y: card.y - root.metrics.iconRise - height / 2
        z: 2
    }

    function tapName() {
        if (root.tappable)
            root.nameTapped()
    }
}
