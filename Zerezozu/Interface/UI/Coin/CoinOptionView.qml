pragma ComponentBehavior: Bound

import QtQuick
import Zerezozu

// The coin options sheet: on systems with result history a row into the flip history, then the
// six designs as cards (heads and tails side by side, the name below). Choosing a card makes
// its design the current one at once; the sheet stays open and the coin behind it changes.
//   preferenceStore: PreferenceStore   where the design is read and written
//   signal historyRequested()          the history row, once the sheet is closing
//   presentedScreen: PresentedScreen   the sheet this view is shown in (set by the host)
OptionSheet {
    id: sheet
    objectName: "coinOptionView"

    property PreferenceStore preferenceStore: null

    signal historyRequested()

    // Half the height on a phone, the whole on a tablet (the sheet frame reads it).
    readonly property string presentationDetent: "medium"

    CoinOptionViewModel {
        id: options
        objectName: "coinOptionViewModel"
        preferenceStore: sheet.preferenceStore
    }

    function showHistory() {
        sheet.close()
        sheet.historyRequested()
    }

    Column {
        width: parent.width
        spacing: 28

        OptionSheetCard {
            visible: options.hasResultHistory
            IconTitleSubtitleRow {
                objectName: "historyRow"
                width: parent.width
                image: "common_history"
                //% "History"
                title: qsTrId("common_history")
                showDisclosureIndicator: true
                onClicked: sheet.showHistory()
            }
        }

        ListView {
            id: coinList
            objectName: "coinList"
            width: parent.width
            height: 128 + 2 * 16 + 40 + 16
            orientation: ListView.Horizontal
            spacing: 16
            leftMargin: 16
            rightMargin: 16
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: options.coins

            delegate: CoinPreviewCell {
                required property string modelData
                coin: modelData
                name: options.localizedName(modelData)
                isSelected: modelData === options.coinType
                onClicked: options.select(modelData)
            }

            // The chosen design is fully in view, clear of the list's margins: when the sheet
            // opens and when another is chosen (one partly shown at an edge comes in).
            function revealChosen() {
                let index = -1
                for (let i = 0; i < options.coins.length; ++i) {
                    if (options.coins[i] === options.coinType)
                        index = i
                }
                if (index < 0)
                    return
                // Makes its cell too, when it lies beyond those made so far.
                coinList.positionViewAtIndex(index, ListView.Contain)
                const cell = coinList.itemAtIndex(index)
                if (!cell)
                    return
                const first = -coinList.leftMargin
                const last = Math.max(first, coinList.contentWidth + coinList.rightMargin - coinList.width)
                if (cell.x - coinList.leftMargin < coinList.contentX)
                    coinList.contentX = Math.max(first, cell.x - coinList.leftMargin)
                else if (cell.x + cell.width + coinList.rightMargin > coinList.contentX + coinList.width)
                    coinList.contentX = Math.min(last, cell.x + cell.width + coinList.rightMargin - coinList.width)
            }
            // Once the cells have their places for the new width or list.
            onWidthChanged: revealAfterLayout.restart()
            onCountChanged: revealAfterLayout.restart()
            Timer {
                id: revealAfterLayout
                interval: 0
                onTriggered: coinList.revealChosen()
            }
            Connections {
                target: options
                function onChanged() { coinList.revealChosen() }
            }
        }
    }
}
