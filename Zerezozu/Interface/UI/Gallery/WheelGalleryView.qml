import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// The public gallery, shown as a sheet from the decision list: a picker of the three tabs, the
// shown tab's decisions (a spinner row below them while the next page loads), and over the list
// the spinner, the error or the empty state. A row opens the decision's preview; its save button
// saves a copy into the user's decisions, and the gallery stays open.
//   zerezozuStore: ZerezozuStore       where saved copies go
//   presentedScreen: PresentedScreen   the sheet it is shown in (set by the host)
Rectangle {
    id: gallery
    objectName: "wheelGalleryView"

    property ZerezozuStore zerezozuStore: AppContainer ? AppContainer.zerezozuStore : null
    property PresentedScreen presentedScreen: null
    readonly property WheelGalleryViewModel viewModel: galleryModel

    color: Look.systemGroupedBackground

    WheelGalleryViewModel {
        id: galleryModel
        zerezozuStore: gallery.zerezozuStore
        onPreviewRequested: (zerezozu, url) => gallery.showPreview(zerezozu, url)
    }

    Component {
        id: previewComponent
        ZerezozuPreview {}
    }

    // The preview of another entry replaces the one on show.
    property PresentedScreen previewScreen: null
    function showPreview(zerezozu, url) {
        if (gallery.previewScreen)
            gallery.previewScreen.dismiss(false)
        gallery.previewScreen = gallery.presentedScreen && gallery.presentedScreen.host
            ? gallery.presentedScreen.host.presentComponent(previewComponent, { zerezozu: zerezozu, url: url })
            : null
    }

    Component.onCompleted: galleryModel.start()

    Item {
        id: navigationBar
        width: parent.width
        height: 52

        CloseButton {
            objectName: "galleryCloseButton"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            onClicked: if (gallery.presentedScreen) gallery.presentedScreen.dismiss(true)
        }

        Text {
            anchors.centerIn: parent
            //% "Gallery"
            text: qsTrId("wheel_gallery_title")
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: Look.label
        }
    }

    Rectangle {
        id: picker
        objectName: "galleryTabPicker"
        anchors { top: navigationBar.bottom; topMargin: 8; left: parent.left; right: parent.right; leftMargin: 16; rightMargin: 16 }
        height: 32
        radius: 9
        color: Look.tertiarySystemFill

        Row {
            x: 2
            y: 2
            Repeater {
                model: galleryModel.tabTitles
                Rectangle {
                    required property string modelData
                    required property int index
                    objectName: "galleryTab" + index
                    width: (picker.width - 4) / 3
                    height: 28
                    radius: 7
                    color: index === galleryModel.selectedTab ? (Look.dark ? Look.color("systemGray3") : "white")
                                                               : "transparent"
                    Text {
                        anchors.centerIn: parent
                        text: parent.modelData
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: parent.index === galleryModel.selectedTab ? Font.DemiBold : Font.Normal
                        color: Look.label
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: galleryModel.selectedTab = parent.index
                    }
                }
            }
        }
    }

    ListView {
        id: list
        objectName: "galleryList"
        anchors { top: picker.bottom; topMargin: 8; left: parent.left; right: parent.right; bottom: parent.bottom }
        clip: true
        spacing: 8
        topMargin: 4
        bottomMargin: 16
        model: galleryModel.rows
        delegate: WheelGalleryRow {
            required property string zerezozuID
            required property string icon
            required property string name
            required property string itemDescription
            required property string subtitle
            width: list.width
            iconText: icon
            title: name
            descriptionText: itemDescription
            subtitleText: subtitle
            onSelected: galleryModel.select(zerezozuID)
            Component.onCompleted: {
                galleryModel.bindSaveButton(saveController, zerezozuID)
                galleryModel.rowAppeared(zerezozuID)
            }
        }
        footer: Item {
            width: list.width
            height: galleryModel.isLoading && galleryModel.rows.count > 0 ? 56 : 0
            BusyIndicator {
                objectName: "galleryPageSpinner"
                anchors.centerIn: parent
                visible: parent.height > 0
                running: visible
            }
        }
    }

    Item {
        id: overlay
        anchors.fill: list

        BusyIndicator {
            objectName: "galleryLoading"
            anchors.centerIn: parent
            visible: galleryModel.overlay === "loading"
            running: visible
        }

        Column {
            objectName: "galleryUnavailable"
            anchors.centerIn: parent
            width: parent.width - 64
            spacing: 12
            visible: galleryModel.overlay === "error" || galleryModel.overlay === "empty"

            SymbolIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                symbol: galleryModel.overlay === "error" ? "exclamationmark.triangle" : "tray.fill"
                size: 44
                color: Look.secondaryLabel
            }
            Text {
                objectName: "galleryUnavailableText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                //% "No decisions yet"
                text: galleryModel.overlay === "error" ? galleryModel.errorMessage : qsTrId("zerezozu_no_content")
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: Look.label
            }
        }
    }
}
