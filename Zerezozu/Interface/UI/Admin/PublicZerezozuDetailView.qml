import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Zerezozu

// The moderator's screen of one public decision: its name, icon and description as editable
// fields, its moderation status, its options with their odds, and the actions its state offers.
// The bar below pages through the list of ids it was given. No screen of the app presents it;
// whoever does gives it a view model with the ids and the id to show first, and closes it on
// `dismissed`.
//   viewModel: PublicZerezozuDetailViewModel
//   signal dismissed()
Rectangle {
    id: screen
    objectName: "publicZerezozuDetailView"

    property PublicZerezozuDetailViewModel viewModel: null

    signal dismissed()

    color: Look.systemGroupedBackground

    Connections {
        target: screen.viewModel
        function onDismissRequested() { screen.dismissed() }
    }
    Component.onCompleted: if (viewModel) viewModel.appear()

    readonly property int content: viewModel ? viewModel.formContent
                                             : PublicZerezozuDetailViewModel.Empty

    // A button of the bars that shows only its symbol, named by its title.
    component SymbolButton: T.AbstractButton {
        id: symbolButton
        property string symbol
        property color tint: Look.accent
        implicitWidth: 44
        implicitHeight: 44
        Accessible.role: Accessible.Button
        Accessible.name: text
        contentItem: IconOnlyLabel {
            title: symbolButton.text
            symbol: symbolButton.symbol
            color: symbolButton.enabled ? symbolButton.tint : Look.tertiaryLabel
        }
    }
    component SectionHeader: Text {
        x: 32
        width: form.width - 64
        topPadding: 12
        textFormat: Text.PlainText
        font.pixelSize: 13
        color: Look.secondaryLabel
    }
    // A card of rows.
    component Card: Rectangle {
        default property alias rows: cardRows.data
        x: 16
        width: form.width - 32
        height: cardRows.implicitHeight
        radius: Look.glass ? 16 : 12
        color: Look.secondarySystemGroupedBackground
        Column { id: cardRows; width: parent.width }
    }
    component Separator: Rectangle {
        x: 16
        width: parent ? parent.width - 16 : 0
        height: 1
        color: Look.separator
    }
    component FormField: TextField {
        padding: 0
        font.pixelSize: 17
        color: Look.label
        placeholderTextColor: Look.placeholderText
        background: null
    }

    // --- The navigation bar ---
    Item {
        id: navigationBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 52

        SymbolButton {
            objectName: "detailCloseButton"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            text: qsTrId("Close")
            symbol: "xmark"
            onClicked: screen.viewModel.close()
        }
        Row {
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            spacing: Look.glass ? 8 : 0

            BarTextButton {
                objectName: "detailUpdateButton"
                prominent: true
                text: qsTrId("Update")
                enabled: screen.viewModel && screen.viewModel.canUpdate
                onClicked: screen.viewModel.perform("update")
            }
            SymbolButton {
                id: moreButton
                objectName: "detailMoreButton"
                visible: screen.viewModel && screen.viewModel.hasZerezozu
                text: qsTrId("More actions")
                symbol: "ellipsis"
                onClicked: moreMenu.popup(moreButton, moreButton.width - moreMenu.width, moreButton.height)

                ListMenu {
                    id: moreMenu
                    ListMenuItem {
                        objectName: "detailBlockMenuItem"
                        readonly property bool blocked: screen.viewModel && screen.viewModel.isBlocked
                        text: blocked ? qsTrId("Unblock") : qsTrId("Block")
                        symbol: blocked ? "hand.raised.slash" : "hand.raised"
                        destructive: !blocked
                        onTriggered: screen.viewModel.perform(blocked ? "unblock" : "block")
                    }
                }
            }
        }
    }

    // --- The form ---
    Flickable {
        id: form
        objectName: "detailForm"
        anchors { left: parent.left; right: parent.right; top: navigationBar.bottom; bottom: bottomBar.top }
        contentHeight: sections.implicitHeight + 24
        clip: true
        // Scrolling the form puts the keyboard away.
        onMovementStarted: screen.forceActiveFocus()

        Column {
            id: sections
            width: form.width
            spacing: 6

            Card {
                objectName: "detailLoadingSection"
                visible: screen.content === PublicZerezozuDetailViewModel.Loading
                Item {
                    width: parent.width
                    height: 56
                    BusyIndicator { anchors.centerIn: parent; running: parent.visible }
                }
            }

            Card {
                objectName: "detailErrorSection"
                visible: screen.content === PublicZerezozuDetailViewModel.Failed
                Text {
                    objectName: "detailErrorMessage"
                    x: 16
                    width: parent.width - 32
                    topPadding: 12
                    bottomPadding: 12
                    text: screen.viewModel ? screen.viewModel.errorMessage : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 17
                    color: Look.systemRed
                }
            }

            // Basic information.
            Column {
                width: parent.width
                spacing: 6
                visible: screen.content === PublicZerezozuDetailViewModel.Loaded

                SectionHeader { text: qsTrId("Basic Information") }
                Card {
                    Item {
                        width: parent.width
                        height: 76
                        RowLayout {
                            anchors { fill: parent; leftMargin: 16; rightMargin: 8 }
                            spacing: 12

                            Rectangle {
                                Layout.preferredWidth: 60
                                Layout.preferredHeight: 60
                                radius: Look.isAtLeast(26) ? 16 : 12
                                color: Look.secondarySystemGroupedBackground
                                clip: true
                                EmojiTextField {
                                    objectName: "detailIconField"
                                    anchors.fill: parent
                                    text: screen.viewModel ? screen.viewModel.zerezozuIcon : ""
                                    Accessible.name: qsTrId("Icon")
                                    onEdited: (text) => screen.viewModel.zerezozuIcon = text
                                }
                            }
                            FormField {
                                objectName: "detailNameField"
                                Layout.fillWidth: true
                                placeholderText: qsTrId("Title")
                                Accessible.name: qsTrId("Title")
                                text: screen.viewModel ? screen.viewModel.zerezozuName : ""
                                onTextEdited: screen.viewModel.zerezozuName = text
                            }
                            SymbolButton {
                                objectName: "detailClearIconButton"
                                text: qsTrId("Clear icon")
                                symbol: "xmark.circle.fill"
                                tint: Look.secondaryLabel
                                enabled: screen.viewModel && screen.viewModel.hasIcon
                                onClicked: screen.viewModel.clearIcon()
                            }
                        }
                    }
                    Separator {}
                    Item {
                        width: parent.width
                        height: 48
                        RowLayout {
                            anchors { fill: parent; leftMargin: 16; rightMargin: 8 }
                            spacing: 8
                            FormField {
                                objectName: "detailDescriptionField"
                                Layout.fillWidth: true
                                placeholderText: qsTrId("Description")
                                text: screen.viewModel ? screen.viewModel.zerezozuDescription : ""
                                EnterKey.type: Qt.EnterKeyDone
                                onTextEdited: screen.viewModel.zerezozuDescription = text
                                onAccepted: focus = false
                            }
                            SymbolButton {
                                objectName: "detailClearDescriptionButton"
                                text: qsTrId("Delete")
                                symbol: "xmark.circle.fill"
                                tint: Look.secondaryLabel
                                onClicked: screen.viewModel.clearDescription()
                            }
                        }
                    }
                }

                // Status.
                SectionHeader { text: qsTrId("Status") }
                Card {
                    Repeater {
                        model: screen.viewModel ? screen.viewModel.statusRows : []
                        delegate: Column {
                            id: statusRow
                            required property var modelData
                            required property int index
                            width: parent.width
                            objectName: "statusRow_" + modelData.key

                            Separator { visible: statusRow.index > 0 }
                            Item {
                                width: parent.width
                                height: Math.max(44, (statusRow.modelData.kind === "reason" ? reasonText.implicitHeight : 0) + 22)

                                Text {
                                    id: rowLabel
                                    anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                                    text: qsTrId(statusRow.modelData.label)
                                    textFormat: Text.PlainText
                                    font.pixelSize: 17
                                    color: Look.label
                                }
                                StateLabel {
                                    visible: statusRow.modelData.kind === "state"
                                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                                    state: statusRow.modelData.kind === "state" ? statusRow.modelData.value : ""
                                }
                                Text {
                                    id: reasonText
                                    objectName: "statusValue_" + statusRow.modelData.key
                                    visible: statusRow.modelData.kind !== "state"
                                    anchors {
                                        left: rowLabel.right; leftMargin: 16
                                        right: parent.right; rightMargin: 16
                                        verticalCenter: parent.verticalCenter
                                    }
                                    horizontalAlignment: Text.AlignRight
                                    text: statusRow.modelData.value
                                    textFormat: Text.PlainText
                                    wrapMode: statusRow.modelData.kind === "reason" ? Text.Wrap : Text.NoWrap
                                    elide: statusRow.modelData.kind === "id" ? Text.ElideMiddle : Text.ElideRight
                                    maximumLineCount: statusRow.modelData.kind === "reason" ? 100 : 1
                                    font.pixelSize: 17
                                    color: statusRow.modelData.colorName === "systemRed" ? Look.systemRed
                                                                                        : Look.secondaryLabel
                                }
                                TapHandler {
                                    enabled: statusRow.modelData.kind === "id"
                                    onTapped: screen.viewModel.copyID()
                                }
                            }
                        }
                    }
                }

                // Options.
                SectionHeader {
                    objectName: "detailOptionsHeader"
                    text: screen.viewModel ? screen.viewModel.optionsHeader : ""
                }
                Card {
                    Repeater {
                        model: screen.viewModel ? screen.viewModel.optionRows : []
                        delegate: Column {
                            id: optionRow
                            required property var modelData
                            required property int index
                            width: parent.width
                            objectName: "optionRow_" + index

                            Separator { visible: optionRow.index > 0 }
                            RowLayout {
                                x: 16
                                width: parent.width - 32
                                height: 52
                                spacing: 12

                                Rectangle {
                                    Layout.preferredWidth: 20
                                    Layout.preferredHeight: 20
                                    radius: 10
                                    color: optionRow.modelData.color
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: optionRow.modelData.name
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.pixelSize: 17
                                    color: Look.label
                                }
                                Text {
                                    objectName: "optionProbability"
                                    visible: optionRow.modelData.probability !== ""
                                    text: optionRow.modelData.probability
                                    textFormat: Text.PlainText
                                    font.pixelSize: 13
                                    color: Look.secondaryLabel
                                }
                                Text {
                                    objectName: "optionWeight"
                                    Layout.minimumWidth: 20
                                    horizontalAlignment: Text.AlignRight
                                    text: optionRow.modelData.weight
                                    textFormat: Text.PlainText
                                    font.pixelSize: 13
                                    color: Look.secondaryLabel
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // --- The bottom bar ---
    Rectangle {
        id: bottomBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 60
        color: Look.thinMaterial

        Rectangle { width: parent.width; height: 1; color: Look.hairline }

        RowLayout {
            anchors { fill: parent; leftMargin: 8; rightMargin: 12 }
            spacing: 16

            RowLayout {
                objectName: "detailPaging"
                visible: screen.viewModel && screen.viewModel.showsPaging
                spacing: 16
                SymbolButton {
                    objectName: "detailPreviousButton"
                    text: qsTrId("Previous")
                    symbol: "chevron.up"
                    enabled: screen.viewModel && screen.viewModel.canGoPrevious
                    onClicked: screen.viewModel.goPrevious()
                }
                Text {
                    objectName: "detailPosition"
                    text: screen.viewModel ? screen.viewModel.positionText : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    color: Look.secondaryLabel
                }
                SymbolButton {
                    objectName: "detailNextButton"
                    text: qsTrId("Next")
                    symbol: "chevron.down"
                    enabled: screen.viewModel && screen.viewModel.canGoNext
                    onClicked: screen.viewModel.goNext()
                }
            }
            Item { Layout.fillWidth: true }
            Repeater {
                model: screen.viewModel ? screen.viewModel.actionButtons : []
                delegate: T.AbstractButton {
                    id: actionButton
                    required property var modelData
                    objectName: "detailAction_" + modelData.action
                    text: qsTrId(modelData.title)
                    readonly property color tint: screen.systemColor(modelData.colorName, Look.dark)
                    implicitWidth: actionRow.implicitWidth + 8
                    implicitHeight: 44
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    onClicked: screen.viewModel.perform(modelData.action)
                    contentItem: Row {
                        id: actionRow
                        spacing: 4
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: actionButton.modelData.symbol
                            size: 18
                            color: actionButton.tint
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: actionButton.text
                            textFormat: Text.PlainText
                            font.pixelSize: 17
                            color: actionButton.tint
                        }
                    }
                }
            }
        }
    }

    // Look.color() is no binding of its own: the scheme is passed along so that it is read again.
    function systemColor(name: string, dark: bool): color {
        return Look.color(name)
    }

    // --- The reason sheet, over everything while an action waits for its reason ---
    Loader {
        objectName: "reasonSheetLoader"
        anchors.fill: parent
        active: screen.viewModel !== null && screen.viewModel.moderationAction !== ""
        sourceComponent: Item {
            Rectangle {
                anchors.fill: parent
                color: Qt.rgba(0, 0, 0, 0.35)
                // A tap outside the sheet closes it, as a swipe down would.
                MouseArea { anchors.fill: parent; onClicked: screen.viewModel.moderationAction = "" }
            }
            ReasonSelectionSheet {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                // The medium detent.
                height: Math.max(parent.height * 0.6, 420)
                action: screen.viewModel.moderationAction
                onConfirmed: (action, reasonCode, detail) => screen.viewModel.confirmReason(action, reasonCode, detail)
                onDismissed: screen.viewModel.moderationAction = ""
            }
        }
    }
}
