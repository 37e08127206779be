pragma ComponentBehavior: Bound

import QtQuick
import Zerezozu

// The accent colour screen: a swatch per colour, the current one checked; a new choice rebuilds
// the whole window in that accent.
SettingsPage {
    id: page
    objectName: "accentColorView"

    property PreferenceStore preferenceStore: AppContainer ? AppContainer.preferenceStore : null
    property AppState appState: AppContainer ? AppContainer.appState : null
    readonly property AccentColorViewModel viewModel: colorModel

    //% "Accent Color"
    title: qsTrId("settings_accent_color")
    canGoBack: true

    AccentColorViewModel {
        id: colorModel
        preferenceStore: page.preferenceStore
        appState: page.appState
    }

    SettingsSection {
        Repeater {
            model: colorModel.rows

            ZerezozuRow {
                id: colorRow
                required property var modelData
                objectName: "accentColorRow_" + modelData.rawValue
                onClicked: colorModel.selectAccentColor(modelData.rawValue)

                leading: Rectangle {
                    implicitWidth: 100
                    implicitHeight: 28
                    radius: Look.isAtLeast(26) ? 8 : 4
                    color: Look.dark ? colorRow.modelData.darkColor : colorRow.modelData.lightColor
                }
                trailing: SymbolIcon {
                    objectName: "accentColorCheck"
                    visible: colorRow.modelData.isCurrent
                    image: "common_check"
                    size: 24
                    color: Look.accent
                }
            }
        }
    }
}
