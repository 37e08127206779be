pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// The number tool's range editor: the lowest and highest number, the count and, for a count of
// two or more, whether a number may repeat. It edits a copy of the view model's configuration,
// marks the fields that make it invalid, saves only a valid one and asks before throwing
// changes away (the sheet cannot be swiped away while there are changes).
//   viewModel: NumberViewModel          whose configuration is edited; receives the saved one
//   presentedScreen: PresentedScreen    the sheet this view is shown in (set by the host)
//   presentationHost: PresentationHost  where the unsaved-changes confirmation goes
Rectangle {
    id: sheet
    objectName: "numberEditorView"

    property NumberViewModel viewModel: null
    property PresentedScreen presentedScreen: null
    property PresentationHost presentationHost: null
    readonly property NumberEditorModel editor: model

    // Half the height on a phone (the sheet frame reads it).
    readonly property string presentationDetent: "medium"

    color: Look.systemGroupedBackground

    NumberEditorModel {
        id: model
        objectName: "numberEditorModel"
        presentedScreen: sheet.presentedScreen
        onCloseRequested: if (sheet.presentedScreen) sheet.presentedScreen.dismiss()
        onConfirmationRequested: unsavedChanges.open()
        onSaved: if (sheet.viewModel)
                     sheet.viewModel.applyEditedConfig(model.lowBound, model.highBound,
                                                       model.count, model.allowRepeat)
    }

    Component.onCompleted: {
        if (viewModel)
            model.begin(viewModel.lowBound, viewModel.highBound, viewModel.count,
                        viewModel.allowRepeat)
    }

    ConfirmationDialog {
        id: unsavedChanges
        presentationHost: sheet.presentationHost
        //% "You have unsaved changes."
        title: qsTrId("common_unsaved_changes_alert")
        //% "Discard changes"
        destructiveTitle: qsTrId("common_discard_changes")
        //% "Continue editing"
        cancelTitle: qsTrId("common_continue_editing")
        onConfirmed: model.discardChanges()
        onCancelled: model.continueEditing()
    }

    // A numeric field of the form: keeps its text and its number in step. It is 64 wide and
    // grows with its text up to `maxWidth` (two fields of ten digits fit the range row); a
    // longer text is drawn smaller, down to 9 points (some sixteen digits), so the digits stay
    // in sight.
    component NumberField: TextField {
        id: field
        property string key
        property bool isInvalid: false
        property real maxWidth: 120
        readonly property real textRoom: maxWidth - leftPadding - rightPadding - 2
        objectName: key + "Field"
        width: Math.max(64, Math.min(maxWidth, digits.advanceWidth + leftPadding + rightPadding + 2))
        padding: 8
        horizontalAlignment: TextInput.AlignLeft
        inputMethodHints: Qt.ImhDigitsOnly
        color: Look.label
        font.pixelSize: digits.advanceWidth > textRoom
                        ? Math.max(9, Math.floor(17 * textRoom / digits.advanceWidth)) : 17
        // The text at the full size, whatever size it is drawn at.
        TextMetrics {
            id: digits
            font.pixelSize: 17
            text: field.text
        }
        background: Rectangle {
            radius: 8
            color: Look.tertiarySystemBackground
            border.width: 2
            border.color: field.isInvalid ? Look.systemRed : Look.tertiarySystemBackground
        }
        Component.onCompleted: text = String(model[key])
        onTextEdited: {
            const shown = model.editText(key, text)
            if (shown !== text)
                text = shown
        }
        Connections {
            target: model
            function onChanged() {
                // A number changed from elsewhere shows as its decimal text.
                if (model.parsedText(field.text) !== model[field.key])
                    field.text = String(model[field.key])
            }
        }
    }

    Item {
        id: navigationBar
        width: parent.width
        height: 52

        CancelButton {
            objectName: "cancelButton"
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            //% "Cancel"
            title: qsTrId("common_cancel")
            onClicked: model.cancel()
        }
        ConfirmButton {
            objectName: "saveButton"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            //% "Save"
            title: qsTrId("common_save")
            enabled: model.canSave
            onClicked: model.save()
        }
    }

    Rectangle {
        id: form
        anchors.top: navigationBar.bottom
        anchors.topMargin: 16
        x: 16
        width: parent.width - 32
        height: rows.height
        radius: 10
        clip: true
        color: Look.secondarySystemGroupedBackground

        Column {
            id: rows
            width: parent.width

            ZerezozuRow {
                objectName: "rangeRow"
                width: parent.width
                leading: IconTitleView {
                    image: "number_range"
                    //% "Range"
                    title: qsTrId("number_range")
                }
                trailing: Row {
                    spacing: 4
                    NumberField { key: "lowBound"; isInvalid: model.lowBoundInvalid }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "~"
                        textFormat: Text.PlainText
                        font.pixelSize: 17
                        color: Look.label
                    }
                    NumberField { key: "highBound"; isInvalid: model.highBoundInvalid }
                }
            }
            ZerezozuRow {
                objectName: "countRow"
                width: parent.width
                leading: IconTitleView {
                    image: "number_count"
                    //% "Count"
                    title: qsTrId("number_count")
                }
                trailing: NumberField { key: "count"; isInvalid: model.countInvalid }
            }
            IconTitleSwitchRow {
                objectName: "repeatRow"
                visible: model.showsRepeatRow
                width: parent.width
                image: "number_repeat"
                //% "Allow repeats"
                title: qsTrId("number_repeat")
                isOn: model.allowRepeat
                onToggled: isOn => model.allowRepeat = isOn
            }
        }
    }

    // Why the marked field keeps the copy from being saved.
    Text {
        objectName: "numberInputError"
        anchors { top: form.bottom; topMargin: 8; left: form.left; leftMargin: 16; right: form.right; rightMargin: 16 }
        visible: text !== ""
        text: model.inputError
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 13
        color: Look.systemRed
    }
}
