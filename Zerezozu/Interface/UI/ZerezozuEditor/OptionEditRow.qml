import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zerezozu

// One option of the edited decision in one line: delete, name, colour well, and a capsule with
// the option's share of the wheel beside its weight field. The row edits the option through
// the view model; its one piece of state is the weight field's text, kept in step with the
// stored weight by the view model's rules.
Item {
    id: row

    required property ZerezozuEditorViewModel viewModel
    required property ZerezozuEditorViewState viewState
    required property string optionId
    required property string name
    required property string weightText
    required property string color
    required property string shareText
    required property string source
    // The option's place in the decision, and the row's among the rows shown.
    required property int index
    required property int shownRow

    // A colour the user picked, else the palette's colour for the option's slice.
    // (The row's position and the option count take part so that reordering recolours it.)
    readonly property color wellColor: viewState.wellColor(optionId, color, index,
                                                           viewModel.optionCount)
    readonly property string nameKey: "optionName:" + optionId
    readonly property string weightKey: "optionWeight:" + optionId
    readonly property bool weightFocused: viewState.focusedField === weightKey

    // Room for four digits (the largest weight is 9999) or the English placeholder, and the
    // field's padding.
    readonly property real weightFieldMaximumWidth: 68

    implicitHeight: 60

    // The first row of the section, and the last one while no command rows follow, round
    // the section's corners; the others join their neighbours with a separator that starts
    // at the name.
    property bool roundedTop: false
    property bool roundedBottom: false
    property real cornerRadius: 12

    GroupedRowBackground {
        anchors.fill: parent
        roundedTop: row.roundedTop
        roundedBottom: row.roundedBottom
        cornerRadius: row.cornerRadius
        separatorInset: nameField.x + 16
    }
    // Options the language model proposed carry an accent strip until kept or reverted.
    Rectangle {
        width: 2
        height: parent.height
        color: row.source === "ai" ? Look.accent : "transparent"
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 8

        AbstractButton {
            objectName: "deleteButton"
            //% "Delete"
            Accessible.name: qsTrId("common_delete")
            implicitWidth: 28
            implicitHeight: 28
            contentItem: EditorIcon {
                name: "option_delete"
                color: Look.systemRed
                size: 24
            }
            onClicked: row.viewState.deleteOption(row.optionId)
        }

        TextField {
            id: nameField
            objectName: "optionNameField"
            Layout.fillWidth: true
            text: row.name
            //% "Option"
            placeholderText: qsTrId("zerezozu_option")
            placeholderTextColor: Look.placeholderText
            color: Look.label
            font.pixelSize: 17
            background: null
            leftPadding: 0
            EnterKey.type: Qt.EnterKeyNext
            onTextEdited: row.viewModel.setOptionName(row.optionId, text)
            onAccepted: row.viewState.submitOptionName(row.optionId)
            onActiveFocusChanged: row.followFocus(activeFocus, row.nameKey)
        }

        // The colour well: the circle shows the colour, a tap opens the picker.
        Rectangle {
            objectName: "colorWell"
            implicitWidth: 28
            implicitHeight: 28
            radius: 14
            color: row.wellColor
            border.width: 1
            border.color: Look.separator

            TapHandler {
                onTapped: colorPicker.open()
            }
        }

        Rectangle {
            objectName: "weightCapsule"
            implicitWidth: capsule.implicitWidth
            implicitHeight: 28
            radius: height / 2
            color: Look.dark ? Look.color("tertiarySystemGroupedBackground")
                             : Look.color("tertiarySystemGroupedBackground")

            RowLayout {
                id: capsule
                anchors.fill: parent
                spacing: 0

                Text {
                    objectName: "shareText"
                    Layout.minimumWidth: 44
                    Layout.fillHeight: true
                    leftPadding: 4
                    rightPadding: 4
                    text: row.shareText
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 7
                    horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignVCenter
                    maximumLineCount: 1
                    color: row.weightFocused ? Look.label : Look.secondaryLabel
                }
                Rectangle {
                    implicitWidth: 1
                    implicitHeight: 20
                    color: Look.secondarySystemGroupedBackground
                }
                TextField {
                    id: weightField
                    objectName: "optionWeightField"
                    // Sized to its placeholder, but never wider than a few digits need: a
                    // long translation of "Weight" must not take the room of the name.
                    Layout.preferredWidth: Math.min(row.weightFieldMaximumWidth,
                                                    Math.max(32, Math.ceil(placeholderMetrics.advanceWidth) + 4)
                                                    + leftPadding + rightPadding)
                    Layout.maximumWidth: row.weightFieldMaximumWidth
                    text: row.weightText
                    //% "Weight"
                    placeholderText: qsTrId("zerezozu_option_weight")
                    placeholderTextColor: Look.placeholderText
                    color: Look.label
                    font.pixelSize: 13
                    padding: 4
                    background: null
                    inputMethodHints: Qt.ImhDigitsOnly
                    // Keys type digits only, as the number pad asked for does.
                    Keys.onPressed: event => {
                        if (!row.viewModel.acceptsWeightKey(event.text, event.modifiers))
                            event.accepted = true
                    }
                    onTextEdited: {
                        const shown = row.viewModel.setOptionWeightText(row.optionId, text)
                        if (shown !== text) {
                            text = shown
                        }
                    }
                    onAccepted: row.viewState.submitOptionName(row.optionId)
                    onActiveFocusChanged: row.followFocus(activeFocus, row.weightKey)

                    TextMetrics {
                        id: placeholderMetrics
                        font: weightField.font
                        text: weightField.placeholderText
                    }
                }
            }

            // A tap anywhere on the capsule goes to the weight field.
            TapHandler {
                onTapped: row.viewState.focusedField = row.weightKey
            }
        }
    }

    ColorWellPicker {
        id: colorPicker
        parent: Overlay.overlay
        selectedColor: row.wellColor
        onPicked: picked => row.viewModel.setOptionColor(row.optionId,
                                                         row.viewState.hexString(picked))
    }

    // The stored weight changed elsewhere (filling empty weights, undo): show it.
    Connections {
        target: row.viewModel
        function onWeightTextReset(optionId, text) {
            if (optionId === row.optionId) {
                weightField.text = text
            }
        }
    }
    Connections {
        target: row.viewState
        function onFocusedFieldChanged() {
            row.applyFocus()
        }
    }
    Component.onCompleted: applyFocus()

    function followFocus(focused, key) {
        if (focused) {
            viewState.focusedField = key
        } else if (viewState.focusedField === key) {
            viewState.focusedField = ""
        }
    }
    function applyFocus() {
        if (viewState.focusedField === nameKey && !nameField.activeFocus) {
            nameField.forceActiveFocus()
        } else if (viewState.focusedField === weightKey && !weightField.activeFocus) {
            weightField.forceActiveFocus()
        }
    }
}
