import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zerezozu

// The editor's bottom bar: the options menu, the scroll-to-last button (more than 20 shown
// options), the option search and the share button; while a generated proposal is previewed,
// only revert and keep. Systems before 26 show the count of valid options in the middle and
// the search field at the top of the form instead.
Item {
    id: bar

    property ZerezozuEditorViewModel viewModel
    property ZerezozuEditorViewState viewState

    signal scrollToLastRequested()
    signal fillEmptyWeightsRequested()

    readonly property bool previewing: viewModel !== null && viewModel.isPreviewingGeneration
    readonly property bool searchPresented: viewModel !== null && viewModel.isSearchPresented

    // Normal items.
    RowLayout {
        anchors.fill: parent
        visible: !bar.previewing && !bar.searchPresented
        spacing: 12

        BarButton {
            id: menuButton
            objectName: "optionsMenuButton"
            iconName: bar.viewState && bar.viewState.usesNewToolbar ? "ellipsis" : "common_more"
            onClicked: optionsMenu.popup(menuButton, 0, -optionsMenu.implicitHeight)
        }
        Item {
            Layout.fillWidth: true
        }
        Text {
            objectName: "optionCountText"
            visible: bar.viewState !== null && !bar.viewState.usesNewToolbar
            text: bar.viewState ? bar.viewState.optionCountText : ""
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Look.secondaryLabel
        }
        Item {
            visible: bar.viewState !== null && !bar.viewState.usesNewToolbar
            Layout.fillWidth: true
        }
        BarButton {
            objectName: "scrollToLastButton"
            visible: bar.viewState !== null && bar.viewState.showsScrollToLast
            iconName: "editor_scroll_to_bottom"
            //% "Next"
            title: qsTrId("common_next")
            onClicked: bar.scrollToLastRequested()
        }
        BarButton {
            objectName: "searchButton"
            iconName: "magnifyingglass"
            //% "Search options"
            title: qsTrId("zerezozu_option_search")
            onClicked: bar.viewModel.isSearchPresented = true
        }
        BarButton {
            objectName: "shareButton"
            iconName: "common_share"
            //% "Share"
            title: qsTrId("common_share")
            onClicked: bar.viewState.share()
        }
    }

    // The option search, in place of the items while it is presented.
    RowLayout {
        anchors.fill: parent
        visible: !bar.previewing && bar.searchPresented
        spacing: 8

        TextField {
            id: searchField
            objectName: "optionSearchField"
            Layout.fillWidth: true
            text: bar.viewModel ? bar.viewModel.searchText : ""
            placeholderText: qsTrId("zerezozu_option_search")
            placeholderTextColor: Look.placeholderText
            color: Look.label
            leftPadding: 12
            background: Rectangle {
                radius: height / 2
                color: Look.tertiarySystemFill
            }
            onTextEdited: bar.viewModel.searchText = text
            onVisibleChanged: {
                if (visible) {
                    forceActiveFocus()
                }
            }
        }
        ToolButton {
            objectName: "searchCancelButton"
            text: qsTrId("common_cancel")
            palette.buttonText: Look.accent
            background: null
            onClicked: {
                bar.viewModel.searchText = ""
                bar.viewModel.isSearchPresented = false
            }
        }
    }

    // While a proposal is previewed: revert or keep it.
    RowLayout {
        anchors.fill: parent
        visible: bar.previewing

        ToolButton {
            objectName: "revertButton"
            //% "Revert"
            text: qsTrId("common_revert")
            palette.buttonText: Look.accent
            background: null
            onClicked: bar.viewModel.rejectGeneration()
        }
        Item {
            Layout.fillWidth: true
        }
        ToolButton {
            objectName: "keepButton"
            //% "Keep"
            text: qsTrId("common_keep")
            font.weight: Font.DemiBold
            palette.buttonText: Look.accent
            background: null
            onClicked: bar.viewModel.acceptGeneration()
        }
    }

    ListMenu {
        id: optionsMenu
        objectName: "optionsMenu"

        ListMenuItem {
            objectName: "removeDuplicatesItem"
            //% "Remove duplicates"
            text: qsTrId("zerezozu_option_remove_duplicated")
            symbol: "rectangle.on.rectangle.slash"
            onTriggered: bar.viewState.removeDuplicatedOptions()
        }
        ListMenuItem {
            objectName: "shuffleItem"
            //% "Shuffle"
            text: qsTrId("zerezozu_option_shuffle")
            symbol: "shuffle"
            onTriggered: bar.viewState.shuffleOptions()
        }
        ListMenuItem {
            objectName: "sortItem"
            //% "Sort"
            text: qsTrId("zerezozu_option_sort")
            symbol: "arrow.up.arrow.down"
            onTriggered: bar.viewState.sortOptions()
        }
        ListMenuSeparator {}
        ListMenuItem {
            objectName: "fillEmptyWeightsItem"
            text: qsTrId("zerezozu_fill_empty_weights")
            symbol: "percent"
            onTriggered: bar.fillEmptyWeightsRequested()
        }
    }

    // An icon-only bar button; the title names it for accessibility.
    component BarButton: AbstractButton {
        id: barButton

        property string iconName
        property string title

        Accessible.name: title
        implicitWidth: 40
        implicitHeight: 40
        background: Rectangle {
            radius: width / 2
            color: barButton.pressed ? Look.secondarySystemFill : "transparent"
        }
        contentItem: EditorIcon {
            name: barButton.iconName
            color: Look.accent
            size: 24
        }
    }
}
