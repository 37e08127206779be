pragma ComponentBehavior: Bound

import QtQuick
import Zerezozu

// The app icon screen: one row per design with its preview, the current one checked; a tap
// sets that icon (also the current one again).
SettingsPage {
    id: page
    objectName: "appIconView"

    property PreferenceStore preferenceStore: AppContainer ? AppContainer.preferenceStore : null
    readonly property AppIconViewModel viewModel: iconModel

    //% "App Icon"
    title: qsTrId("settings_appicon")
    canGoBack: true

    AppIconViewModel {
        id: iconModel
        preferenceStore: page.preferenceStore
    }

    SettingsSection {
        Repeater {
            model: iconModel.rows

            ZerezozuRow {
                id: iconRow
                required property var modelData
                objectName: "appIconRow_" + modelData.rawValue
                onClicked: iconModel.setAppIcon(modelData.rawValue)

                leading: Item {
                    implicitWidth: 60
                    implicitHeight: 60

                    // The shadow: black at a third, spread 4 around the preview.
                    Rectangle {
                        anchors.centerIn: parent
                        width: 64
                        height: 64
                        radius: 16
                        color: "#000000"
                        opacity: 0.12
                    }
                    Image {
                        anchors.fill: parent
                        source: ImageAssets.source(iconRow.modelData.previewImage)
                        sourceSize.width: 120
                        sourceSize.height: 120
                        smooth: true
                        mipmap: true
                    }
                }
                trailing: SymbolIcon {
                    objectName: "appIconCheck"
                    visible: iconRow.modelData.isCurrent
                    image: "common_check"
                    size: 24
                    color: Look.accent
                }
            }
        }
    }
}
