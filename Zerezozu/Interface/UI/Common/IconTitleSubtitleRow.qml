import QtQuick
import Zerezozu

// A row with an icon and title, an optional subtitle at the trailing side (one line, cut in
// the middle) and an optional chevron. A tap anywhere on the row emits clicked().
//   icon: url, symbol: string, renderingMode: string, title: string, badge: string
//                                  as IconTitleView
//   color: var                     colour of icon and title; undefined: the default colours
//   subtitle: string               "" for none
//   subtitleColor: var             undefined: the secondary colour
//   showDisclosureIndicator: bool
//   signal clicked()               (ZerezozuRow's)
ZerezozuRow {
    id: row

    property url icon
    property string symbol: ""
    property string image: ""
    property string renderingMode: "template"
    property string title: ""
    property var color: undefined
    property string subtitle: ""
    property var subtitleColor: undefined
    property string badge: ""

    leading: IconTitleView {
        icon: row.icon
        symbol: row.symbol
        image: row.image
        renderingMode: row.renderingMode
        title: row.title
        titleColor: row.color
        badge: row.badge
    }

    // What the title leaves, and half the row when both are long, so that a long subtitle
    // still leaves the title room.
    trailingMaximumWidth: Math.max(width / 2,
                                   width - 2 * padding - spacing - leading.implicitWidth
                                   - (showDisclosureIndicator ? spacing + chevronWidth : 0))

    // A Text's implicit width is its own, read-only: the holder item gives the row the width
    // the subtitle needs.
    trailing: Item {
        visible: row.subtitle !== ""
        implicitWidth: row.subtitle === "" ? 0 : metrics.advanceWidth + 1
        implicitHeight: subtitleText.implicitHeight

        Text {
            id: subtitleText
            anchors.fill: parent
            text: row.subtitle
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideMiddle
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 17
            color: row.subtitleColor !== undefined && row.subtitleColor !== null ? row.subtitleColor
                                                                                  : Look.secondaryLabel
        }

        TextMetrics {
            id: metrics
            font.pixelSize: 17
            text: row.subtitle
        }
    }
}
