pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// The list of the user's decisions: sorted by the sort menu's choice, narrowed by a search or
// by one tag, with the tag filter chips, the settings, gallery and create buttons, an empty
// state, and the row actions. Changes go through the stores; the sheets of other screens are
// asked for by signals, and the tag chooser is shown here (over `presentationHost` when given,
// else over the list).
//
//   zerezozuStore: ZerezozuStore, preferenceStore: PreferenceStore   (required for content)
//   presentationHost: PresentationHost   where the tag sheet is presented; null: in place
//   viewModel: ZerezozuListViewModel     (read-only) the logic, for hosts and tests
//   signal zerezozuSelected()            a row selected a decision, or the sample wheel
//   signal createRequested()             the template sheet; answer with createZerezozu()
//                                        and, when it closes, editTemplateZerezozu()
//   signal galleryRequested()            the gallery sheet; editTemplateZerezozu() on close
//   signal settingsRequested()           also presents the settings sheet over presentationHost
//   signal editRequested(string zerezozuID)    viewModel.editingZerezozu holds the decision;
//                                              clearEditing() when the editor closes
//   signal shareRequested(string zerezozuID)   viewModel.sharingZerezozu; clearSharing()
Item {
    id: root

    property alias zerezozuStore: listModel.zerezozuStore
    property alias preferenceStore: listModel.preferenceStore
    property PresentationHost presentationHost: null
    readonly property ZerezozuListViewModel viewModel: listModel
    readonly property bool usesLegacySearch: !Look.isAtLeast(17)

    signal zerezozuSelected()
    signal createRequested()
    signal galleryRequested()
    signal settingsRequested()
    signal editRequested(string zerezozuID)
    signal shareRequested(string zerezozuID)

    function createZerezozu(zerezozu) { listModel.createZerezozu(zerezozu) }
    function editTemplateZerezozu() { listModel.editTemplateZerezozu() }
    function clearEditing() { listModel.clearEditing() }
    function clearSharing() { listModel.clearSharing() }
    function startSearching() { listModel.isSearching = true }

    implicitWidth: 390
    implicitHeight: 844

    ZerezozuListViewModel {
        id: listModel
        onZerezozuSelected: root.zerezozuSelected()
        onCreateRequested: root.createRequested()
        onGalleryRequested: root.galleryRequested()
        onSettingsRequested: root.settingsRequested()
        onEditRequested: (id) => root.editRequested(id)
        onShareRequested: (id) => root.shareRequested(id)
        onTaggingChanged: if (isTagging) root.presentTagSheet()
    }

    Rectangle {
        anchors.fill: parent
        color: Look.systemGroupedBackground
    }

    // Ctrl+F starts the search where the search has no field of its own.
    Shortcut {
        enabled: root.usesLegacySearch && !listModel.isSearching
        sequence: StandardKey.Find
        onActivated: listModel.isSearching = true
    }

    // ---- The navigation bar ----
    Item {
        id: navigationBar
        width: parent.width
        height: 52

        AbstractButton {
            objectName: "settingsButton"
            x: 8
            width: 44
            height: 44
            anchors.verticalCenter: parent.verticalCenter
            onClicked: root.settingsRequested()
            contentItem: IconOnlyLabel {
                //% "Settings"
                title: qsTrId("settings_title")
                image: "common_settings"
            }
        }

        Text {
            anchors.centerIn: parent
            //% "Decisions"
            text: qsTrId("zerezozu_title")
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: Look.label
        }

        Row {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter

            AbstractButton {
                objectName: "legacySearchButton"
                visible: root.usesLegacySearch
                width: 44
                height: 44
                onClicked: listModel.isSearching = true
                contentItem: IconOnlyLabel {
                    //% "Search"
                    title: qsTrId("zerezozu_search")
                    symbol: "magnifyingglass"
                }
            }

            AbstractButton {
                id: sortButton
                objectName: "sortButton"
                width: 44
                height: 44
                onClicked: sortMenu.popup(sortButton, sortButton.width - sortMenu.width, sortButton.height)
                contentItem: IconOnlyLabel {
                    title: "Sort"
                    image: "common_sort"
                }
            }
        }
    }

    // The five items stay the same objects while the list changes: an item made again while
    // its own click is handled would never close the menu.
    component SortMenuItem: ListMenuItem {
        required property int position
        required property ZerezozuListViewModel viewModel
        readonly property var entry: viewModel.sortMenuItems[position]
        objectName: "sortMenuItem" + position
        text: entry ? entry.title : ""
        symbol: entry ? entry.image : ""
        onTriggered: viewModel.selectSortType(position)
    }

    ListMenu {
        id: sortMenu
        objectName: "sortMenu"

        SortMenuItem { position: 0; viewModel: listModel }
        SortMenuItem { position: 1; viewModel: listModel }
        SortMenuItem { position: 2; viewModel: listModel }
        SortMenuItem { position: 3; viewModel: listModel }
        SortMenuItem { position: 4; viewModel: listModel }
    }

    // ---- The header: the search and the tag chips ----
    Column {
        id: header
        anchors.top: navigationBar.bottom
        width: parent.width

        // The system's search field, from system 17 on: always there; focusing it starts the
        // search, Cancel ends it.
        Item {
            visible: !root.usesLegacySearch
            width: parent.width
            height: visible ? 44 + 8 : 0

            Row {
                x: 16
                width: parent.width - 32
                height: 44
                spacing: 8

                Rectangle {
                    width: parent.width - (listModel.isSearching ? searchCancel.width + 8 : 0)
                    height: 40
                    anchors.verticalCenter: parent.verticalCenter
                    radius: 10
                    color: Look.tertiarySystemFill

                    Row {
                        x: 8
                        width: parent.width - 16
                        height: parent.height
                        spacing: 6

                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: "magnifyingglass"
                            size: 18
                            color: Look.secondaryLabel
                        }

                        TextField {
                            id: searchField
                            objectName: "searchField"
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 24
                            //% "Search"
                            placeholderText: qsTrId("zerezozu_search")
                            placeholderTextColor: Look.placeholderText
                            text: listModel.searchText
                            color: Look.label
                            font.pixelSize: 17
                            background: Item {}
                            EnterKey.type: Qt.EnterKeySearch
                            onTextEdited: listModel.searchText = text
                            onActiveFocusChanged: if (activeFocus) listModel.isSearching = true
                            // Escape ends the search, as Cancel does.
                            Keys.onEscapePressed: searchCancel.clicked()
                        }
                    }
                }

                AbstractButton {
                    id: searchCancel
                    objectName: "searchCancel"
                    visible: listModel.isSearching
                    width: implicitContentWidth
                    height: 44
                    onClicked: {
                        listModel.searchText = ""
                        listModel.isSearching = false
                        searchField.focus = false
                    }
                    contentItem: Text {
                        //% "Cancel"
                        text: qsTrId("common_cancel")
                        textFormat: Text.PlainText
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 17
                        color: Look.accent
                    }
                }
            }
        }

        // Made by its address while the search lasts, so that its field takes the focus.
        Loader {
            id: legacySearch
            active: root.usesLegacySearch && listModel.isSearching
            visible: active
            width: parent.width
            source: "LegacySearchBar.qml"
        }
        Binding {
            target: legacySearch.item
            property: "searchText"
            value: listModel.searchText
        }
        Connections {
            target: legacySearch.item as LegacySearchBar
            function onTextEdited(text) { listModel.searchText = text }
            function onCancelled() {
                listModel.searchText = ""
                listModel.isSearching = false
            }
        }

        ListView {
            id: chips
            objectName: "tagFilterBar"
            visible: listModel.showsTagFilterBar
            width: parent.width
            height: visible ? 8 + 30 + 2 : 0
            topMargin: 8
            orientation: ListView.Horizontal
            spacing: 8
            leftMargin: 16
            rightMargin: 16
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: listModel.tagChips

            delegate: TagPickerCell {
                required property var modelData
                required property int index
                objectName: "tagChip" + index
                y: 1
                title: modelData.title
                tagColor: modelData.color
                selected: modelData.selected
                onTapped: listModel.selectTag(modelData.id)
            }
        }
    }

    // ---- The list ----
    ListView {
        id: list
        objectName: "zerezozuList"
        anchors.top: header.bottom
        anchors.bottom: actionBar.visible ? actionBar.top : parent.bottom
        width: parent.width
        topMargin: 4
        bottomMargin: Look.isAtLeast(17) ? 12 : 0
        clip: true
        model: listModel.decisions
        interactive: !rowReorder.active

        // The roles are read through `model`: redeclaring the row's own properties here would
        // shadow them, and the row would never see its data.
        delegate: ZerezozuListRow {
            required property int index
            required property var model

            objectName: "zerezozuRow" + index
            decisionIcon: model.decisionIcon
            name: model.name
            optionCount: model.optionCount
            selected: model.selected
            badges: model.badges
            width: list.width
            rowIndex: index
            reorder: rowReorder
            canReorder: listModel.canReorder
            onActionRequested: (action) => listModel.handle(action, index)
        }

        moveDisplaced: Transition {
            NumberAnimation { properties: "y"; duration: 180 }
        }
    }

    RowReorder {
        id: rowReorder
        view: list
        onMoved: (from, destination) => listModel.move([from], destination)
    }

    // ---- The empty state ----
    Column {
        objectName: "emptyState"
        visible: listModel.showsEmptyState
        anchors.centerIn: list
        width: parent.width - 64
        spacing: 12

        readonly property bool searchVariant: listModel.isSearching && !root.usesLegacySearch

        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !root.usesLegacySearch
            symbol: parent.searchVariant ? "magnifyingglass" : "tray.fill"
            size: 48
            color: Look.secondaryLabel
        }

        Text {
            objectName: "emptyMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: parent.searchVariant
                  //% "No Results for “%1”"
                  ? qsTrId("common_search_no_results").arg(listModel.searchText)
                  : listModel.isFilteredByTag
                    //% "No decision has this tag"
                    ? qsTrId("zerezozu_no_content_contains_this_tag")
                    //% "No decisions yet"
                    : qsTrId("zerezozu_no_content")
            textFormat: Text.PlainText
            font.pixelSize: root.usesLegacySearch ? 17 : 20
            font.bold: !root.usesLegacySearch
            color: root.usesLegacySearch ? Look.secondaryLabel : Look.label
        }

        ZerezozuActionButton {
            objectName: "demoWheelButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: listModel.showsDemoButton
            kind: "text"
            variant: "standard"
            //% "Try the Sample Wheel"
            text: qsTrId("zerezozu_use_demo_wheel")
            onClicked: listModel.useDemoWheel()
        }
    }

    // ---- The action bar ----
    Item {
        id: actionBar
        objectName: "actionBar"
        visible: !listModel.isSearching
        anchors.bottom: parent.bottom
        width: parent.width
        height: 44 + 32

        ZerezozuActionButton {
            objectName: "galleryButton"
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            kind: "label"
            variant: "standard"
            //% "Gallery"
            text: qsTrId("wheel_gallery_title")
            image: "common_discover"
            onClicked: root.galleryRequested()
        }

        ZerezozuActionButton {
            objectName: "createButton"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            kind: "icon"
            variant: "prominent"
            //% "Create"
            text: qsTrId("library_create")
            image: "common_add"
            onClicked: listModel.create()
        }
    }

    // ---- The settings sheet ----
    onSettingsRequested: {
        if (root.presentationHost)
            root.presentationHost.presentComponent(settingsSheet)
    }

    Component {
        id: settingsSheet
        SettingsView {}
    }

    // ---- The tag sheet ----
    function presentTagSheet() {
        if (root.presentationHost) {
            const screen = root.presentationHost.presentComponent(tagSheet, {
                "zerezozuStore": listModel.zerezozuStore,
                "preselectedTagIDs": listModel.taggingTagIDs,
                "isPresentedModally": true
            })
            if (!screen)
                listModel.endTagging()
        } else {
            inPlaceSheet.setSource("../Tag/TagListView.qml", {
                "objectName": "tagSheet",
                "zerezozuStore": listModel.zerezozuStore,
                "preselectedTagIDs": listModel.taggingTagIDs,
                "isPresentedModally": true
            })
        }
    }

    Component {
        id: tagSheet

        TagListView {
            objectName: "tagSheet"
            onCompleted: (ids) => listModel.updateTags(ids)
        }
    }

    // Without a presentation host: the sheet covers the list.
    Rectangle {
        visible: inPlaceSheet.item !== null
        anchors.fill: parent
        z: 100
        color: "black"
        opacity: 0.35
    }
    Loader {
        id: inPlaceSheet
        objectName: "inPlaceTagSheet"
        anchors.fill: parent
        anchors.topMargin: 40
        z: 100
    }
    Connections {
        target: inPlaceSheet.item as TagListView
        function onCompleted(ids) { listModel.updateTags(ids) }
        function onCloseRequested() { inPlaceSheet.source = "" }
    }
}
