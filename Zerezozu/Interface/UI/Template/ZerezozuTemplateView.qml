pragma ComponentBehavior: Bound

import QtQuick
import Zerezozu

// The template library: the catalogue's categories, each a row of pages of three template
// cards, and the blank option below. The owner shows it as a sheet. A choice first asks to be
// dismissed, then hands on the decision to create: `createZerezozu` with the decision's JSON
// (new ids, fresh dates) for a template, with "" for the blank option. The close button only
// asks to be dismissed.
//   signal dismissRequested()
//   signal createZerezozu(string zerezozuJson)
//   bottomInset: real   the bottom safe-area inset of the window
Rectangle {
    id: root

    signal dismissRequested()
    signal createZerezozu(string zerezozuJson)

    property real bottomInset: 0
    readonly property alias library: library
    readonly property real cardHeight: 76

    color: Look.systemGroupedBackground

    ZerezozuTemplateLibrary {
        id: library
    }

    // The catalogue is read each time the library comes on screen.
    Component.onCompleted: if (visible) library.load()
    onVisibleChanged: if (visible) library.load()

    function choose(categoryIndex, templateIndex) {
        const json = library.chooseTemplate(categoryIndex, templateIndex)
        if (json === "")
            return
        root.dismissRequested()
        root.createZerezozu(json)
    }

    function chooseBlank() {
        library.chooseBlank()
        root.dismissRequested()
        root.createZerezozu("")
    }

    Item {
        id: bar
        objectName: "templateNavigationBar"
        width: parent.width
        height: 52

        CloseButton {
            objectName: "templateCloseButton"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            onClicked: root.dismissRequested()
        }

        Text {
            anchors.centerIn: parent
            width: parent.width - 120
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            textFormat: Text.PlainText
            //% "Templates"
            text: qsTrId("library_title")
            font.pixelSize: 17
            font.bold: true
            color: Look.label
        }
    }

    ListView {
        id: sections
        objectName: "templateSections"
        anchors.top: bar.bottom
        anchors.bottom: blankInset.top
        width: parent.width
        clip: true
        spacing: 8
        model: library.categories
        boundsBehavior: Flickable.StopAtBounds

        delegate: Column {
            id: section

            required property var modelData
            required property int index
            readonly property int categoryIndex: index

            width: sections.width
            spacing: 8

            SectionTitle {
                x: 16
                width: parent.width - 32
                title: section.modelData.title
            }

            ListView {
                id: pages
                objectName: "templatePages"
                width: parent.width
                // The tallest column: up to three cards.
                readonly property int rows: Math.min(3, section.modelData.templates.length)
                height: Math.max(1, rows * root.cardHeight + Math.max(0, rows - 1) * 8)
                orientation: ListView.Horizontal
                clip: true
                spacing: 8
                leftMargin: 16
                rightMargin: 16
                boundsBehavior: Flickable.StopAtBounds
                model: section.modelData.columns

                // About fourteen fifteenths of the width, so that the next page shows at the edge.
                readonly property real columnWidth: Look.isAtLeast(17)
                                                    ? (width - 32 - 8 * 14) * 14 / 15 + 8 * 13
                                                    : 320

                PaginatedScroll {
                    target: pages
                }

                delegate: Column {
                    id: column

                    required property var modelData

                    width: pages.columnWidth
                    spacing: 8

                    Repeater {
                        model: column.modelData

                        delegate: Rectangle {
                            id: card

                            required property var modelData

                            objectName: "templateCard"
                            width: column.width
                            height: root.cardHeight
                            radius: Look.glass ? 24 : 16
                            color: Look.secondarySystemGroupedBackground

                            Row {
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.margins: 16
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 12

                                Text {
                                    width: 40
                                    height: 40
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    textFormat: Text.PlainText
                                    text: card.modelData.icon
                                    font.pixelSize: 32
                                }

                                Column {
                                    id: details
                                    width: parent.width - 52
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: 4

                                    Text {
                                        width: parent.width
                                        textFormat: Text.PlainText
                                        text: card.modelData.name
                                        wrapMode: Text.Wrap
                                        maximumLineCount: 2
                                        elide: Text.ElideRight
                                        font.pixelSize: 17
                                        color: Look.label
                                    }

                                    Text {
                                        width: parent.width
                                        textFormat: Text.PlainText
                                        text: card.modelData.optionCountText
                                        maximumLineCount: 1
                                        elide: Text.ElideRight
                                        font.pixelSize: 13
                                        color: Look.secondaryLabel
                                    }
                                }
                            }

                            TapHandler {
                                onTapped: root.choose(section.categoryIndex,
                                                      card.modelData.templateIndex)
                            }
                        }
                    }
                }
            }
        }
    }

    BottomConcentricSafeAreaInset {
        id: blankInset
        anchors.bottom: parent.bottom
        width: parent.width
        height: implicitHeight
        bottomInset: root.bottomInset

        CallToAction {
            objectName: "templateBlankButton"
            //% "Create a Blank Decision"
            text: qsTrId("library_create")
            onClicked: root.chooseBlank()
        }
    }
}
