pragma ComponentBehavior: Bound

import QtQuick
import Zerezozu

// The card picker: a vertical page of two rows, the catalogue's themes (each card its theme's
// whole screen in the current palette) and the palettes (each card the current theme's wheel in
// that palette). Each row scrolls freely and opens with its chosen card in view; about two
// cards and part of a third show at once. Marks follow the view model; taps go to it.
Flickable {
    id: root

    property ZerezozuWheelThemeViewModel viewModel

    objectName: "zerezozuWheelThemePreviewPicker"
    contentHeight: column.height
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    component CardRow: Flickable {
        id: row
        required property var items
        required property real aspectRatio
        required property string currentID
        property var makeSurface
        property bool themeFocus: true
        signal picked(string id)

        width: parent ? parent.width : 0
        height: cards.height
        contentWidth: cards.width + 2 * 16
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        readonly property real slotWidth: ZerezozuWheelThemeCatalog.cardSlotWidth(width)

        // The chosen card is scrolled fully into view: when the row is laid out (it opens
        // with it in view) and when another is chosen, however the row was moved before (a
        // mouse drag leaves it wherever the pointer let go).
        function revealCurrent() {
            let index = -1
            for (let i = 0; i < row.items.length; ++i) {
                if (row.items[i].id === row.currentID)
                    index = i
            }
            if (index < 0 || row.width <= 0)
                return
            const left = cards.x + index * (row.slotWidth + 8)
            const right = left + row.slotWidth
            if (left - 16 < row.contentX)
                row.contentX = Math.max(0, left - 16)
            else if (right + 16 > row.contentX + row.width)
                row.contentX = Math.max(0, Math.min(row.contentWidth - row.width, right + 16 - row.width))
        }
        onCurrentIDChanged: revealCurrent()
        // Once the cards have their places for the new width or list.
        onSlotWidthChanged: revealAfterLayout.restart()
        onItemsChanged: revealAfterLayout.restart()
        Timer {
            id: revealAfterLayout
            interval: 0
            onTriggered: row.revealCurrent()
        }

        Item {
            id: cards
            x: 16
            width: Math.max(0, repeater.count * (row.slotWidth + 8) - 8)
            height: childrenRect.height

            Repeater {
                id: repeater
                model: row.items
                delegate: PreviewOptionCard {
                    required property var modelData
                    required property int index
                    objectName: "card_" + modelData.id
                    x: index * (row.slotWidth + 8)
                    width: row.slotWidth
                    title: modelData.name
                    isSelected: modelData.id === row.currentID
                    previewAspectRatio: row.aspectRatio
                    themeFocus: row.themeFocus
                    surface: row.makeSurface(modelData.id)
                    onClicked: row.picked(modelData.id)
                }
            }
        }
    }

    Column {
        id: column
        width: root.width
        topPadding: 16
        bottomPadding: 16
        spacing: 16

        Column {
            width: parent.width
            spacing: 8
            SectionTitle {
                x: 16
                width: parent.width - 32
                //% "Themes"
                title: qsTrId("wheel_theme_section_themes")
            }
            CardRow {
                objectName: "themeRow"
                items: root.viewModel ? root.viewModel.themes : []
                aspectRatio: 330 / 540
                currentID: root.viewModel ? root.viewModel.currentThemeID : ""
                themeFocus: true
                // The palette is part of every theme card: a palette pick redraws them.
                makeSurface: id => {
                    root.viewModel.currentPaletteID
                    return root.viewModel.themeCardSurface(id)
                }
                onPicked: id => root.viewModel.selectTheme(id)
            }
        }

        Column {
            width: parent.width
            spacing: 8
            SectionTitle {
                x: 16
                width: parent.width - 32
                //% "Colour palettes"
                title: qsTrId("wheel_theme_section_color_palettes")
            }
            CardRow {
                objectName: "paletteRow"
                items: root.viewModel ? root.viewModel.palettes : []
                aspectRatio: 1
                currentID: root.viewModel ? root.viewModel.currentPaletteID : ""
                themeFocus: false
                makeSurface: id => {
                    root.viewModel.currentThemeID
                    return root.viewModel.paletteCardSurface(id)
                }
                onPicked: id => root.viewModel.selectPalette(id)
            }
        }
    }
}
