import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zerezozu

// The name section of an EditorForm: the question's heading, the icon and name fields and
// the button that suggests options.
Column {
    id: section

    required property EditorForm form

    width: parent ? parent.width : 0
    Component.onCompleted: section.form.viewState.nameFieldAppeared()

    EditorSectionHeader {
        //% "Question"
        text: qsTrId("zerezozu_question")
    }

    RowLayout {
        x: 16
        width: parent.width - 32
        spacing: 8

        Rectangle {
            implicitWidth: 60
            implicitHeight: 60
            radius: section.form.cornerRadius
            color: Look.secondarySystemGroupedBackground

            EmojiTextField {
                objectName: "emojiField"
                anchors.fill: parent
                text: section.form.viewModel.icon
                onEdited: icon => section.form.viewModel.icon = icon
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 60
            radius: section.form.cornerRadius
            color: Look.secondarySystemGroupedBackground

            TextField {
                id: nameField
                objectName: "nameField"
                anchors.fill: parent
                leftPadding: 16
                rightPadding: 16
                text: section.form.viewModel.name
                placeholderText: qsTrId("zerezozu_question")
                placeholderTextColor: Look.placeholderText
                color: Look.label
                font.pixelSize: 17
                background: null
                EnterKey.type: Qt.EnterKeyDone
                onTextEdited: section.form.viewModel.name = text
                onAccepted: section.form.viewState.submitName()
                onActiveFocusChanged: {
                    if (activeFocus) {
                        section.form.viewState.focusedField = "name"
                    } else if (section.form.viewState.focusedField === "name") {
                        section.form.viewState.focusedField = ""
                    }
                }

                Connections {
                    target: section.form.viewState
                    function onFocusedFieldChanged() {
                        const state = section.form.viewState
                        if (state && state.focusedField === "name" && !nameField.activeFocus) {
                            nameField.forceActiveFocus()
                        }
                    }
                }
            }
        }

        AbstractButton {
            objectName: "generateButton"
            visible: section.form.viewModel.isGenerationAvailable
            implicitWidth: 60
            implicitHeight: 60
            //% "Suggest options"
            Accessible.name: qsTrId("zerezozu_editor_generate")
            background: Rectangle {
                radius: section.form.cornerRadius
                color: Look.secondarySystemGroupedBackground
            }
            contentItem: EditorIcon {
                name: section.form.viewModel.isGenerating ? "common_stop" : "common_ai"
                color: Look.accent
                size: 26
            }
            onClicked: section.form.viewState.generate()
        }
    }
}
