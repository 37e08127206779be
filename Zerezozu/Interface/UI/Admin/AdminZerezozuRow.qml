import QtQuick
import QtQuick.Layouts
import Zerezozu

// One public decision in a moderator's list: icon, name, badges and state; the description;
// the reason it was blocked (in red) or rejected; its counts and creation date. The whole row
// takes taps.
//   zerezozu: var   the row's texts, as AdminZerezozuRowContent::toVariantMap() makes them
Item {
    id: row

    property var zerezozu: ({})

    signal clicked()

    implicitWidth: 360
    implicitHeight: column.implicitHeight + 8

    TapHandler { onTapped: row.clicked() }

    ColumnLayout {
        id: column
        x: 16
        y: 4
        width: row.width - 32
        spacing: 8

        RowLayout {
            objectName: "adminRowHeader"
            Layout.fillWidth: true
            spacing: 8

            Text {
                objectName: "adminRowIcon"
                text: row.zerezozu.icon || ""
                textFormat: Text.PlainText
                font.pixelSize: 17
                color: Look.label
            }
            Text {
                objectName: "adminRowName"
                Layout.fillWidth: true
                text: row.zerezozu.name || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: Look.label
            }
            FeaturedBadge { objectName: "adminRowFeatured"; visible: !!row.zerezozu.isFeatured }
            BlockedBadge { objectName: "adminRowBlocked"; visible: !!row.zerezozu.isBlocked }
            StateLabel { objectName: "adminRowState"; state: row.zerezozu.state || "" }
        }

        Text {
            objectName: "adminRowDescription"
            Layout.fillWidth: true
            visible: !!row.zerezozu.hasDescription
            text: row.zerezozu.description || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: 15
            color: Look.secondaryLabel
        }

        Text {
            objectName: "adminRowReason"
            Layout.fillWidth: true
            visible: !!row.zerezozu.hasReasonLine
            text: row.zerezozu.reasonLine || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: 12
            color: row.zerezozu.isBlocked ? Look.systemRed : Look.secondaryLabel
        }

        RowLayout {
            Layout.fillWidth: true

            Text {
                objectName: "adminRowCounts"
                Layout.fillWidth: true
                text: row.zerezozu.countsText || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 12
                color: Look.secondaryLabel
            }
            Text {
                objectName: "adminRowCreatedAt"
                text: row.zerezozu.createdAtText || ""
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Look.secondaryLabel
            }
        }
    }
}
