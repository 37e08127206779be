pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zerezozu

// The emoji picker of the icon field (there is no emoji keyboard on this system): the Unicode
// emoji in their groups, with a search over their names. A tap reports the emoji at once and
// closes the picker.
Popup {
    id: picker

    signal picked(string emoji)

    modal: true
    padding: 12
    width: parent ? parent.width : 390
    height: parent ? Math.min(420, parent.height * 0.55) : 420
    x: 0
    y: parent ? parent.height - height : 0

    background: Rectangle {
        radius: 16
        color: Look.secondarySystemGroupedBackground
        border.width: 1
        border.color: Look.separator
    }

    onAboutToShow: searchField.text = ""

    // Every emoji of the catalogue while the search is blank, else those matching it.
    readonly property var shown: EmojiCatalog.search(searchField.text)
    readonly property bool searching: searchField.text.trim().length > 0
    // Where each group starts in the unfiltered grid.
    readonly property var groupStarts: {
        const starts = []
        let start = 0
        for (const group of EmojiCatalog.groups) {
            starts.push(start)
            start += group.emoji.length
        }
        return starts
    }

    contentItem: ColumnLayout {
        spacing: 8

        TextField {
            id: searchField
            objectName: "emojiSearchField"
            Layout.fillWidth: true
            //% "Search emoji"
            placeholderText: qsTrId("zerezozu_editor_emoji_search")
            placeholderTextColor: Look.placeholderText
            color: Look.label
            background: Rectangle {
                radius: 10
                color: Look.tertiarySystemFill
            }
        }

        // One tab per group (its first emoji) to jump there.
        Row {
            Layout.fillWidth: true
            visible: !picker.searching
            spacing: 0

            Repeater {
                model: EmojiCatalog.groups

                delegate: AbstractButton {
                    id: groupButton
                    required property var modelData
                    required property int index

                    width: parent.width / Math.max(1, EmojiCatalog.groups.length)
                    height: 32
                    Accessible.name: modelData.title
                    contentItem: EmojiText {
                        text: groupButton.modelData.emoji.length > 0 ? groupButton.modelData.emoji[0] : ""
                        font.pixelSize: 18
                        // Emoji without a colour glyph are drawn in the text colour.
                        color: Look.label
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    onClicked: grid.positionViewAtIndex(picker.groupStarts[index],
                                                        GridView.Beginning)
                }
            }
        }

        GridView {
            id: grid
            objectName: "emojiGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            cellWidth: Math.floor(width / Math.max(1, Math.floor(width / 44)))
            cellHeight: 44
            model: picker.shown

            delegate: AbstractButton {
                id: emojiButton
                required property string modelData

                width: grid.cellWidth
                height: grid.cellHeight
                Accessible.name: EmojiCatalog.nameOf(modelData)
                contentItem: EmojiText {
                    text: emojiButton.modelData
                    font.pixelSize: 30
                    fontSizeMode: Text.Fit
                    minimumPixelSize: 12
                    color: Look.label
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: {
                    picker.picked(modelData)
                    picker.close()
                }
            }
        }
    }
}
