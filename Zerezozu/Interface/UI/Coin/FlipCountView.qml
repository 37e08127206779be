import QtQuick
import Zerezozu

// The coin's counters: the design's heads picture and the head count, its tails picture and
// the tail count, in one row.
Row {
    id: counts
    objectName: "flipCountView"

    property int headCount: 0
    property int tailCount: 0
    property string coinType: "panda"

    spacing: 8

    component Count: Text {
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        font.pixelSize: 17
        font.weight: Font.DemiBold
        color: Look.label
    }

    Image {
        anchors.verticalCenter: parent.verticalCenter
        width: 18; height: 18
        sourceSize.width: 36; sourceSize.height: 36
        source: ImageAssets.source("coin_" + counts.coinType + "_heads")
    }
    Count { objectName: "headCountText"; text: counts.headCount }
    Image {
        anchors.verticalCenter: parent.verticalCenter
        width: 18; height: 18
        sourceSize.width: 36; sourceSize.height: 36
        source: ImageAssets.source("coin_" + counts.coinType + "_tails")
    }
    Count { objectName: "tailCountText"; text: counts.tailCount }
}
