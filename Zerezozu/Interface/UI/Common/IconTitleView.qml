import QtQuick
import Zerezozu

// An icon and a title, with an optional badge after the title. The title takes at most two
// lines and is then cut in the middle; the badge keeps its size.
//   icon: url              image of the app's resources; none: no icon and no spacing
//   symbol: string         a system symbol instead of an image
//   renderingMode: string  "template" (tinted, default) or "original" (own colours)
//   title: string          already localised
//   titleColor: var        colour of icon and title; undefined: secondary icon, primary title
//   badge: string          "" (none) or "new"
Item {
    id: root

    property url icon
    property string symbol: ""
    property string image: ""
    property string renderingMode: "template"
    property string title: ""
    property var titleColor: undefined
    property string badge: ""

    readonly property bool hasIcon: symbol !== "" || image !== "" || icon.toString() !== ""
    readonly property bool hasTitleColor: titleColor !== undefined && titleColor !== null
    readonly property real iconWidth: hasIcon ? iconItem.width + 8 : 0
    readonly property real badgeWidth: badgeItem.visible ? badgeItem.width + 8 : 0

    implicitWidth: iconWidth + titleMetrics.advanceWidth + badgeWidth
    implicitHeight: Math.max(hasIcon ? iconItem.height : 0, titleText.implicitHeight,
                             badgeItem.visible ? badgeItem.height : 0)

    TextMetrics {
        id: titleMetrics
        font: titleText.font
        text: root.title
    }

    SymbolIcon {
        id: iconItem
        visible: root.hasIcon
        anchors.verticalCenter: parent.verticalCenter
        symbol: root.symbol
        image: root.image
        icon: root.icon
        size: 22
        tinted: root.renderingMode !== "original"
        color: root.hasTitleColor ? root.titleColor : Look.secondaryLabel
    }

    Text {
        id: titleText
        x: root.iconWidth
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(Math.ceil(titleMetrics.advanceWidth) + 1,
                        Math.max(0, root.width - x - root.badgeWidth))
        text: root.title
        textFormat: Text.PlainText
        // Lines break between words (and between CJK characters), never inside a word: a Latin
        // name among Chinese text, laid out with other fonts than those measured, may come out
        // a fraction wider than its measure.
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        // Text cuts wrapped lines only at their end.
        elide: Text.ElideRight
        font.pixelSize: 17
        color: root.hasTitleColor ? root.titleColor : Look.label
    }

    CapsuleBadge {
        id: badgeItem
        visible: root.badge !== ""
        kind: root.badge !== "" ? root.badge : "new"
        size: "compact"
        x: titleText.x + titleText.width + 8
        anchors.verticalCenter: parent.verticalCenter
    }
}
