import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// The theme and palette screen, a page of the wheel options sheet's own stack: the card
// picker (system 17 and later: two rows of live miniature wheels) or the form (before 17). A
// tap takes effect at once; the back button keeps what was last picked.
//   preferenceStore: PreferenceStore   where the choice is read and written
ZerezozuEditorPage {
    id: page

    property PreferenceStore preferenceStore: null

    objectName: "zerezozuWheelThemeView"
    //% "Theme"
    navigationTitle: qsTrId("settings_theme")
    onBackRequested: if (page.StackView.view) page.StackView.view.pop()

    ZerezozuWheelThemeViewModel {
        id: themes
        objectName: "zerezozuWheelThemeViewModel"
        preferenceStore: page.preferenceStore
    }

    Loader {
        anchors.fill: parent
        sourceComponent: themes.usesCardPicker ? cardPicker : formPicker
    }

    Component {
        id: cardPicker
        ZerezozuWheelThemePreviewPicker {
            viewModel: themes
        }
    }

    Component {
        id: formPicker
        ZerezozuWheelThemeFallbackPicker {
            viewModel: themes
        }
    }
}
