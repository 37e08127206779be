pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import Zerezozu

// The decision editor: inside its own navigation stack, a form of the name section (icon,
// name, generate), the options and the "others" section, with the toolbar (cancel, save, and
// the bottom bar of menu, scroll-to-last, search and share, or revert and keep while a
// generated proposal is previewed), the weight tip above the bottom bar, and the unsaved-
// changes and fill-empty-weights dialogs. Presented by ZerezozuEditorSheet, which hands it
// the view model and the screen state of this presentation.
Item {
    id: view
    objectName: "zerezozuEditorView"

    property ZerezozuEditorViewModel viewModel
    property ZerezozuEditorViewState viewState
    property PresentedScreen presentedScreen
    // Whose tags the tag chooser offers.
    property ZerezozuStore zerezozuStore

    readonly property bool searchActive: viewModel !== null
                                         && (viewModel.isSearchPresented || viewModel.isSearching)
    readonly property int cornerRadius: viewState !== null && viewState.usesNewToolbar ? 16 : 12

    // Takes the keyboard focus when no field should have it.
    Item {
        id: focusSink
        focus: true
    }

    // Escape on the form, from any of its fields or from none (the unsaved-changes question
    // leaves the focus here): the view state answers it before the sheet would. A page pushed
    // over the form leaves it to the sheet.
    Keys.onEscapePressed: event => {
        if (stack.depth === 1 && view.viewState !== null)
            view.viewState.escape()
        else
            event.accepted = false
    }

    StackView {
        id: stack
        objectName: "editorNavigationStack"
        anchors.fill: parent
        initialItem: rootPage

        onDepthChanged: {
            if (view.viewState !== null) {
                view.viewState.isQuickEditorShown = stack.find(item => item.objectName
                                                               === "quickEditor") !== null
            }
        }
    }

    Connections {
        target: view.viewState
        function onFocusedFieldChanged() {
            if (!view || !view.viewState) {
                return
            }
            if (view.viewState.focusedField === "") {
                focusSink.forceActiveFocus()
            }
        }
        function onQuickEditorRequested() {
            stack.push(quickEditorPage)
        }
        function onTagsRequested() {
            view.pushTagList()
        }
    }

    // The tag chooser of the tag list screens, pushed on this stack as it is: it has its own
    // navigation bar, goes back by popping itself and reports its choice as it goes away.
    function pushTagList() {
        const component = Qt.createComponent("qrc:/qt-project.org/imports/Zerezozu/UI/Tag/TagListView.qml")
        if (component.status !== Component.Ready) {
            console.warn("The tag list is not available:", component.errorString())
            return
        }
        const page = stack.push(component, {
                                    "objectName": "editorTagList",
                                    "zerezozuStore": view.zerezozuStore,
                                    "preselectedTagIDs": view.viewModel.tags,
                                    "isPresentedModally": false
                                })
        if (!page) {
            return
        }
        // The report comes while the page is being destroyed, when the ids of this file no
        // longer resolve, so the screen state is held here.
        const viewState = view.viewState
        page.completed.connect(ids => viewState.completeTags(ids))
    }

    Component {
        id: rootPage

        ZerezozuEditorPage {
            id: page
            objectName: "editorRootPage"
            showsBackButton: false
            showsBottomBar: true

            leadingItems: [
                ToolButton {
                    id: cancelButton
                    objectName: "cancelButton"
                    //% "Cancel"
                    text: qsTrId("common_cancel")
                    font.pixelSize: 17
                    palette.buttonText: Look.accent
                    background: null
                    onClicked: view.viewState.cancel()
                }
            ]
            trailingItems: [
                ToolButton {
                    objectName: "saveButton"
                    //% "Save"
                    text: qsTrId("common_save")
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    palette.buttonText: Look.accent
                    background: null
                    onClicked: view.viewState.save()
                }
            ]

            bottomBarItems: [
                EditorBottomBar {
                    anchors.fill: parent
                    viewModel: view.viewModel
                    viewState: view.viewState
                    onScrollToLastRequested: {
                        // The "others" section is hidden while searching: nothing to go to.
                        if (!view.searchActive) {
                            form.positionViewAtEnd()
                        }
                    }
                    onFillEmptyWeightsRequested: fillWeightsDialog.open()
                }
            ]

            Connections {
                target: view.viewState
                function onFocusedFieldChanged() {
                    // A row that is not built yet (scrolled away) is brought into view first.
                    if (!view || !view.viewState) {
                        return
                    }
                    const field = view.viewState.focusedField
                    const separator = field.indexOf(":")
                    if (separator > 0) {
                        const row = view.viewModel.optionsModel.rowOf(field.substring(separator + 1))
                        if (row >= 0 && form.itemAtIndex(row) === null) {
                            form.positionViewAtIndex(row, ListView.Contain)
                        }
                    }
                }
                function onScrollToOptionRequested(optionId) {
                    const row = view.viewModel.optionsModel.rowOf(optionId)
                    if (row < 0) {
                        return
                    }
                    const from = form.contentY
                    form.positionViewAtIndex(row, ListView.Center)
                    const to = form.contentY
                    form.contentY = from
                    scrollAnimation.to = to
                    scrollAnimation.restart()
                }
            }

            NumberAnimation {
                id: scrollAnimation
                target: form
                property: "contentY"
                duration: 500
                easing.type: Easing.InOutQuad
            }

            EditorForm {
                id: form
                anchors.fill: parent
                viewModel: view.viewModel
                viewState: view.viewState
                searchActive: view.searchActive
                cornerRadius: view.cornerRadius
                bottomMargin: tipArea.height
                onSettingsRequested: stack.push(settingsPage)
            }

            // The weight tip stands above the bottom bar while a weight field has the focus.
            Item {
                id: tipArea
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: tip.visible ? tip.implicitHeight + 16 : 0

                // When the tip comes up over the end of the form (the "Add option" row under
                // the last option), the form moves up by as much as the tip covers of it.
                property real previousHeight: 0
                onHeightChanged: {
                    const grown = height - previousHeight
                    previousHeight = height
                    if (grown <= 0 || form.moving)
                        return
                    const contentEnd = form.contentHeight + form.originY - form.contentY
                    const covered = contentEnd - (form.height - height)
                    if (covered > 0)
                        form.contentY += Math.min(covered, grown)
                }

                ZerezozuTipView {
                    id: tip
                    objectName: "weightTip"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    readonly property bool shown: view.viewModel !== null
                                                  && view.viewModel.currentTip === "weight"
                    // There (and tappable) as soon as it is asked for, while it fades in; gone
                    // once it has faded out.
                    visible: shown || opacity > 0
                    opacity: shown ? 1 : 0
                    Behavior on opacity {
                        NumberAnimation {
                            duration: 200
                            easing.type: Easing.InOutQuad
                        }
                    }
                    //% "Weights set how likely each option is; leave empty for 1"
                    text: qsTrId("zerezozu_weight_tip")
                    symbol: "percent"
                    //% "Help"
                    buttonTitle: qsTrId("common_help")
                    onAction: view.viewState.openWeightHelp()
                    onDismissed: view.viewState.dismissWeightTip()
                }
            }

            // Unsaved changes: discard or go on editing; there is no save here.
            Popup {
                id: saveAlert
                objectName: "unsavedChangesDialog"
                parent: Overlay.overlay
                modal: true
                closePolicy: Popup.NoAutoClose
                visible: view.viewState !== null && view.viewState.isPresentingSaveAlert
                width: parent ? parent.width - 16 : 0
                x: 8
                y: parent ? parent.height - height - 8 : 0
                padding: 0
                background: Item {}

                // The popup's content rather than its contentItem: a contentItem with ids inside
                // is built at once instead of when the popup needs it.
                Column {
                    anchors.fill: parent
                    spacing: 8

                    Rectangle {
                        width: parent.width
                        height: alertColumn.implicitHeight
                        radius: 14
                        color: Look.secondarySystemGroupedBackground

                        Column {
                            id: alertColumn
                            width: parent.width

                            Text {
                                width: parent.width
                                padding: 14
                                //% "You have unsaved changes"
                                text: qsTrId("common_unsaved_changes_alert")
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                horizontalAlignment: Text.AlignHCenter
                                font.pixelSize: 13
                                color: Look.secondaryLabel
                            }
                            Rectangle {
                                width: parent.width
                                height: 1
                                color: Look.separator
                            }
                            AlertButton {
                                objectName: "discardChangesButton"
                                width: parent.width
                                //% "Discard Changes"
                                text: qsTrId("common_discard_changes")
                                textColor: Look.systemRed
                                onClicked: view.viewState.discardChanges()
                            }
                        }
                    }
                    Rectangle {
                        width: parent.width
                        height: 56
                        radius: 14
                        color: Look.secondarySystemGroupedBackground

                        AlertButton {
                            objectName: "continueEditingButton"
                            anchors.fill: parent
                            //% "Continue Editing"
                            text: qsTrId("common_continue_editing")
                            bold: true
                            onClicked: view.viewState.continueEditing()
                        }
                    }
                }
            }

            // Fill every unset weight with one value.
            Popup {
                id: fillWeightsDialog
                objectName: "fillEmptyWeightsDialog"
                parent: Overlay.overlay
                modal: true
                width: 280
                x: parent ? (parent.width - width) / 2 : 0
                y: parent ? parent.height / 3 : 0
                padding: 0
                onOpened: weightInput.forceActiveFocus()
                background: Rectangle {
                    radius: 14
                    color: Look.secondarySystemGroupedBackground
                }

                // As the alert's: content rather than contentItem.
                Column {
                    anchors.fill: parent

                    Text {
                        width: parent.width
                        topPadding: 18
                        bottomPadding: 10
                        //% "Fill empty weights"
                        text: qsTrId("zerezozu_fill_empty_weights")
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                        color: Look.label
                    }
                    TextField {
                        id: weightInput
                        objectName: "defaultWeightField"
                        x: 16
                        width: parent.width - 32
                        text: view.viewState ? view.viewState.defaultWeight : ""
                        placeholderText: qsTrId("zerezozu_weight_tip")
                        placeholderTextColor: Look.placeholderText
                        color: Look.label
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        onTextEdited: view.viewState.defaultWeight = text
                        background: Rectangle {
                            radius: 6
                            color: Look.systemBackground
                            border.width: 1
                            border.color: Look.separator
                        }
                    }
                    Item {
                        width: 1
                        height: 16
                    }
                    Rectangle {
                        width: parent.width
                        height: 1
                        color: Look.separator
                    }
                    Row {
                        width: parent.width

                        AlertButton {
                            objectName: "fillCancelButton"
                            width: parent.width / 2
                            text: qsTrId("common_cancel")
                            onClicked: {
                                view.viewState.cancelFillEmptyWeights()
                                fillWeightsDialog.close()
                            }
                        }
                        AlertButton {
                            objectName: "fillOkButton"
                            width: parent.width / 2
                            //% "OK"
                            text: qsTrId("common_ok")
                            bold: true
                            onClicked: {
                                view.viewState.confirmFillEmptyWeights()
                                fillWeightsDialog.close()
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: settingsPage

        ZerezozuSettingsView {
            allowRepeatsStatus: FeatureStatuses.fromOptionalBool(view.viewModel.allowRepeats)
            hideWeightsStatus: FeatureStatuses.fromOptionalBool(view.viewModel.hideWeights)
            onAllowRepeatsStatusPicked: status => view.viewModel.allowRepeats
                                        = FeatureStatuses.toOptionalBool(status)
            onHideWeightsStatusPicked: status => view.viewModel.hideWeights
                                       = FeatureStatuses.toOptionalBool(status)
            onBackRequested: stack.pop()
        }
    }

    Component {
        id: quickEditorPage

        ZerezozuQuickEditorView {
            objectName: "quickEditor"
            onSaved: names => {
                view.viewState.importOptions(names)
                stack.pop()
            }
            onBackRequested: stack.pop()
        }
    }

    component AlertButton: AbstractButton {
        id: alertButton

        property color textColor: Look.accent
        property bool bold: false

        implicitHeight: 56
        background: Rectangle {
            color: alertButton.pressed ? Look.secondarySystemFill : "transparent"
            radius: 14
        }
        contentItem: Text {
            text: alertButton.text
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 18
            font.weight: alertButton.bold ? Font.DemiBold : Font.Normal
            color: alertButton.textColor
        }
    }
}
