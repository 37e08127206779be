pragma ComponentBehavior: Bound

import QtQuick
import Zerezozu

// The random number tool's screen: the current draw as one large number (a count of 1) or as a
// grid of cards, the range as the bar's title, the copy button in the bar, and the bottom row
// with options, generate and edit (all disabled during a roll). Generating with an invalid
// configuration opens the range editor instead.
//   preferenceStore: PreferenceStore   the app's (given by the tool cover)
//   presentationHost: PresentationHost where sheets go; found among the ancestors
ToolScreen {
    id: screen
    objectName: "numberView"

    property PreferenceStore preferenceStore: null
    property PresentationHost presentationHost: PresentationHost.host
    readonly property NumberViewModel viewModel: model

    principalBarItem: Text {
        objectName: "rangeTitle"
        text: model.rangeText
        textFormat: Text.PlainText
        font.pixelSize: 17
        font.weight: Font.Bold
        color: Look.label
    }
    trailingBarItem: ZerezozuActionButton {
        objectName: "copyButton"
        kind: "icon"
        image: "common_copy"
        //% "Copy"
        text: qsTrId("common_copy")
        enabled: model.canCopyResults
        onClicked: model.copyResults()
    }

    function generate() {
        if (model.isConfigValid)
            model.generate()
        else
            presentEditor()
    }

    function presentEditor() {
        if (screen.presentationHost)
            screen.presentationHost.presentComponent(editorSheet, {
                viewModel: model, presentationHost: screen.presentationHost
            })
    }

    function presentOptions() {
        if (screen.presentationHost)
            screen.presentationHost.presentComponent(optionsSheet, {
                preferenceStore: screen.preferenceStore
            })
    }

    function presentHistory() {
        if (screen.presentationHost)
            screen.presentationHost.presentComponent(historySheet, { kind: "number" })
    }

    NumberViewModel {
        id: model
        objectName: "numberViewModel"
        preferenceStore: screen.preferenceStore
    }

    Component {
        id: editorSheet
        NumberEditorView {}
    }
    Component {
        id: optionsSheet
        NumberOptionView {
            onHistoryRequested: screen.presentHistory()
        }
    }
    Component {
        id: historySheet
        HistoryView {}
    }

    Rectangle {
        anchors.fill: parent
        color: Look.systemBackground
    }

    // One number in the middle of the free area.
    Text {
        objectName: "singleNumber"
        visible: model.count === 1 && model.randomNumbers.length > 0
        anchors.centerIn: resultArea
        width: resultArea.width - 32
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: font.pixelSize / 2
        text: model.randomNumbers.length > 0 ? String(model.randomNumbers[0]) : ""
        textFormat: Text.PlainText
        font.pixelSize: model.isPhone ? 100 : 200
        font.weight: Font.Medium
        color: Look.label
    }

    Item {
        id: resultArea
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: bottomBar.top }
    }

    // Several numbers: cards in adaptive columns of 300 to 400, 8 apart.
    GridView {
        id: grid
        objectName: "numberGrid"
        visible: model.count !== 1
        anchors.fill: resultArea
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        readonly property int columns: Math.max(1, Math.floor((width + 8) / (300 + 8)))
        cellWidth: width / columns
        cellHeight: 68
        model: screen.viewModel.randomNumbers.length

        delegate: Item {
            id: cell
            required property int index
            width: grid.cellWidth
            height: grid.cellHeight

            Rectangle {
                id: card
                objectName: "numberCard" + cell.index
                x: 4
                width: parent.width - 8
                height: 60
                radius: Look.glass ? 24 : 16
                color: Look.secondarySystemBackground
                scale: 0.8
                opacity: 0

                Text {
                    anchors.centerIn: parent
                    text: cell.index < model.randomNumbers.length
                          ? String(model.randomNumbers[cell.index]) : ""
                    textFormat: Text.PlainText
                    font.pixelSize: model.isPhone ? 24 : 32
                    font.weight: Font.Bold
                    color: Look.label
                }

                // Grows and fades in when first shown; later draws change the number in place.
                ParallelAnimation {
                    running: true
                    SpringAnimation {
                        target: card; property: "scale"; to: 1; spring: 4; damping: 0.35
                    }
                    NumberAnimation {
                        target: card; property: "opacity"; to: 1; duration: 350
                    }
                }
            }
        }
    }

    ZerezozuBottomActions {
        id: bottomBar
        objectName: "bottomActions"
        anchors.bottom: parent.bottom
        width: parent.width
        isMiddleProminent: true

        leading: ZerezozuActionButton {
            objectName: "optionsButton"
            image: "common_options"
            //% "Options"
            text: qsTrId("zerezozu_options")
            enabled: !model.isGenerating
            onClicked: screen.presentOptions()
        }
        middle: ZerezozuActionButton {
            objectName: "generateButton"
            //% "Generate"
            text: qsTrId("number_generate")
            enabled: !model.isGenerating
            onClicked: screen.generate()
        }
        trailing: ZerezozuActionButton {
            objectName: "editButton"
            image: "common_edit"
            //% "Edit"
            text: qsTrId("common_edit")
            enabled: !model.isGenerating
            onClicked: screen.presentEditor()
        }
    }
}
