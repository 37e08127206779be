import QtQuick
import QtQuick.Controls
import Zerezozu

// The two parts of a main screen, laid out by its view model (a MainScreenViewModel): the
// wheel of the key decision, and the decision list, which in compact width takes the whole
// window in the wheel's place and in regular width comes in at the leading edge, the wheel laid
// out again in the room beside it.
// The wheel carries the tools menu and the platform's own control back to the list.
Item {
    id: columns

    // The ZerezozuMainViewModel or FallbackZerezozuMainViewModel of the screen.
    required property MainScreenViewModel viewModel
    property ZerezozuStore zerezozuStore: AppContainer ? AppContainer.zerezozuStore : null
    property PreferenceStore preferenceStore: AppContainer ? AppContainer.preferenceStore : null
    property PresentationHost presentationHost: null

    // The wheel and the list, once each has been made (each the first time it shows).
    readonly property ZerezozuWheelView wheel: wheelScreen.item as ZerezozuWheelView
    readonly property ZerezozuListView list: listScreen.item as ZerezozuListView

    // A tool was chosen in the tools menu (its ToolType raw value).
    signal toolSelected(int tool)

    // The decision editor, opened from the wheel's edit button and from the list's create and
    // edit actions. Creating starts in the template library: a template or a blank decision.
    ZerezozuEditorSheet {
        id: editorSheet
        zerezozuStore: columns.zerezozuStore
        preferenceStore: columns.preferenceStore
        host: columns.presentationHost
        // The list holds the decision whose edit it asked for until the editor closes.
        onDismissed: {
            if (columns.list)
                columns.list.clearEditing()
        }
    }

    Component {
        id: templateLibrary
        ZerezozuTemplateView {}
    }

    // Sharing from the wheel and the list.
    ShareSheet {
        id: shareSheet
    }

    Component {
        id: wheelGallery
        WheelGalleryView {}
    }

    function presentGallery() {
        if (columns.presentationHost)
            columns.presentationHost.presentComponent(wheelGallery, { zerezozuStore: columns.zerezozuStore })
    }

    // Edits the stored decision; the wheel's sample decision is not stored, so editing it
    // starts a new decision.
    function editZerezozu(id) {
        if (id === "" || !editorSheet.presentEditing(id))
            editorSheet.presentNew()
    }

    function presentTemplateLibrary() {
        if (!columns.presentationHost)
            return
        const screen = columns.presentationHost.presentComponent(templateLibrary)
        if (!screen || !screen.contentItem)
            return
        const library = screen.contentItem
        library.dismissRequested.connect(() => screen.dismiss())
        // The library closes first (dismissRequested comes before the choice); the editor is
        // presented once that has been handled.
        library.createZerezozu.connect(json => Qt.callLater(() => {
            if (json === "")
                editorSheet.presentNew()
            else
                editorSheet.presentJson(json)
        }))
    }

    onWidthChanged: viewModel.width = width
    Component.onCompleted: viewModel.width = width

    // The wheel of the store's key decision, with its own view model for as long as it shows.
    Item {
        id: wheelColumn
        objectName: "wheelColumn"
        anchors { top: parent.top; bottom: parent.bottom; right: parent.right }
        width: columns.viewModel.listShown && columns.viewModel.listBesideWheel
               ? Math.max(0, columns.width - columns.viewModel.listWidth) : columns.width
        visible: columns.viewModel.wheelShown

        Loader {
            id: wheelScreen
            objectName: "wheelScreen"
            anchors.fill: parent
            // Made the first time the wheel shows, then kept with its view model.
            active: wheelColumn.visible || status !== Loader.Null
            source: "qrc:/qt-project.org/imports/Zerezozu/UI/ZerezozuWheel/ZerezozuWheelView.qml"
            // The decision's name brings the list in.
            onLoaded: (item as ZerezozuWheelView).nameTappable = true
        }

        Connections {
            target: columns.wheel
            function onNameTapped() { columns.viewModel.showList() }
            function onEditRequested(zerezozuID) { columns.editZerezozu(zerezozuID) }
            function onShareRequested(zerezozu) { shareSheet.shareZerezozu(zerezozu, "wheel") }
        }

        Row {
            objectName: "wheelLeadingToolbar"
            anchors { left: parent.left; top: parent.top; leftMargin: 8; topMargin: 4 }

            // The platform's back control in compact width; in regular width the control
            // that brings the list in beside the wheel.
            ToolButton {
                objectName: "showListButton"
                width: 44
                height: 44
                background: null
                contentItem: Item {
                    SymbolIcon {
                        anchors.centerIn: parent
                        materialIcon: columns.viewModel.showsBackToList ? "arrow_back_ios_new"
                                                                        : "view_sidebar"
                        size: 22
                        color: Look.accent
                    }
                }
                onClicked: {
                    if (columns.viewModel.showsBackToList)
                        columns.viewModel.backToList()
                    else
                        columns.viewModel.showList()
                }
            }
        }

        Row {
            objectName: "wheelTrailingToolbar"
            anchors { right: parent.right; top: parent.top; rightMargin: 8; topMargin: 4 }

            ToolsMenu {
                onSelected: tool => columns.toolSelected(tool)
            }
        }
    }

    // Tapping beside the list closes it, as the platform's sidebar does.
    Rectangle {
        objectName: "listDimming"
        anchors.fill: parent
        color: "#000000"
        opacity: listColumn.visible && columns.viewModel.listBesideWheel ? 0.2 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
        MouseArea {
            anchors.fill: parent
            onClicked: columns.viewModel.hideList()
        }
    }

    // The decision list: the whole window in compact width, a column at the leading edge beside
    // the wheel in regular width.
    Rectangle {
        id: listColumn
        objectName: "listColumn"
        anchors { top: parent.top; bottom: parent.bottom }
        x: 0
        width: columns.viewModel.listBesideWheel ? columns.viewModel.listWidth : columns.width
        visible: columns.viewModel.listShown
        color: Look.systemGroupedBackground

        Loader {
            id: listScreen
            objectName: "listScreen"
            anchors.fill: parent
            active: listColumn.visible || status !== Loader.Null
            source: "qrc:/qt-project.org/imports/Zerezozu/UI/ZerezozuList/ZerezozuListView.qml"
            onLoaded: {
                const list = item as ZerezozuListView
                list.zerezozuStore = columns.zerezozuStore
                list.preferenceStore = columns.preferenceStore
                list.presentationHost = columns.presentationHost
            }
        }

        Connections {
            target: columns.list
            function onZerezozuSelected() { columns.viewModel.showWheel() }
            function onEditRequested(zerezozuID) { columns.editZerezozu(zerezozuID) }
            function onCreateRequested() { columns.presentTemplateLibrary() }
            function onGalleryRequested() { columns.presentGallery() }
            function onShareRequested() {
                shareSheet.shareZerezozu(columns.list.viewModel.sharingZerezozu, "list")
                columns.list.clearSharing()
            }
        }

        Rectangle {
            visible: columns.viewModel.listBesideWheel
            anchors { top: parent.top; bottom: parent.bottom; right: parent.right }
            width: 1
            color: Look.separator
        }
    }
}
