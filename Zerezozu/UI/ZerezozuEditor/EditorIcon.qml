import QtQuick
import Platform.Appearance

// An icon of the editor drawn with the icon font, by the app's asset name ("option_delete") or
// a system symbol name ("percent"). The app ships no image files for these assets, so each has
// a stand-in glyph of the same meaning.
Text {
    id: icon

    // An asset name of the editor, or a system symbol name.
    property string name
    property real size: 22

    readonly property var assetLigatures: ({
        "option_delete": "remove_circle",
        "option_add_new": "add_circle",
        "option_bulk": "playlist_add",
        "zerezozu_settings": "tune",
        "common_tag": "sell",
        "common_more": "more_horiz",
        "editor_scroll_to_bottom": "vertical_align_bottom",
        "common_share": "ios_share",
        "editor_delimiter": "format_list_bulleted",
        "common_check": "check",
        "number_repeat": "repeat",
        "settings_hide_weights": "visibility_off",
        "common_ai": "auto_awesome",
        "common_stop": "stop_circle",
        "chevron_left": "chevron_left",
        "chevron_right": "chevron_right",
        "search": "search"
    })

    text: assetLigatures[name] !== undefined ? assetLigatures[name] : SystemSymbols.glyph(name)
    font.family: SystemSymbols.fontFamily
    font.pixelSize: size
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
