pragma ComponentBehavior: Bound

import QtQuick
import Zerezozu

// The commands under an EditorForm's options: add and import options, then the "others"
// section of wheel settings and tags.
Column {
    id: commands

    required property EditorForm form

    CommandRow {
        objectName: "addOptionRow"
        iconName: "option_add_new"
        //% "Add option"
        title: qsTrId("zerezozu_add_option")
        tint: Look.accent
        onClicked: commands.form.viewState.addOption()
    }
    CommandRow {
        objectName: "importOptionRow"
        iconName: "option_bulk"
        title: qsTrId("zerezozu_import_option")
        tint: Look.accent
        roundedBottom: true
        onClicked: commands.form.viewState.openQuickEditor()
    }
    EditorSectionHeader {
        //% "Others"
        text: qsTrId("common_others")
    }
    CommandRow {
        objectName: "wheelSettingsRow"
        iconName: "zerezozu_settings"
        title: qsTrId("zerezozu_editor_wheel_settings")
        disclosure: true
        roundedTop: true
        onClicked: commands.form.settingsRequested()
    }
    CommandRow {
        objectName: "tagsRow"
        iconName: "common_tag"
        //% "Tags"
        title: qsTrId("tag_title")
        disclosure: true
        roundedBottom: true
        onClicked: commands.form.viewState.openTags()
    }
    Item {
        width: 1
        height: 24
    }

    // A row of the form's card, inset like the options.
    component CommandRow: EditorCommandRow {
        width: commands.form.width - 32
        x: 16
        cornerRadius: commands.form.cornerRadius
    }
}
