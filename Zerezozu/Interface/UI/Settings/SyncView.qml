import QtQuick
import Zerezozu

// The cloud sync screen: the sync switch (a change asks to restart the app, since sync follows
// the switch from the next start), and while sync is on the status with the time of the last
// sync and a button that syncs now.
SettingsPage {
    id: page
    objectName: "syncView"

    readonly property SyncViewModel viewModel: syncModel

    //% "iCloud Sync"
    title: qsTrId("settings_icloud_sync")
    canGoBack: true

    SyncViewModel {
        id: syncModel
    }

    SettingsSection {
        //% "Keep your decisions in step on all your devices signed in to the same account. The change takes effect when the app starts again."
        footer: qsTrId("settings_icloud_sync_enabled_desc")

        IconTitleSwitchRow {
            objectName: "syncSwitchRow"
            title: qsTrId("settings_icloud_sync")
            isOn: syncModel.isSyncEnabled
            onToggled: isOn => syncModel.isSyncEnabled = isOn
        }
    }

    SettingsSection {
        objectName: "syncStatusSection"
        visible: syncModel.isSyncEnabled
        footer: syncModel.footerText

        IconTitleSubtitleRow {
            objectName: "syncStatusRow"
            //% "Sync Status"
            title: qsTrId("sync_status")
            subtitle: syncModel.statusSubtitle
            subtitleColor: syncModel.statusKind === "success" ? Look.systemGreen
                         : syncModel.statusKind === "failed" ? Look.systemRed
                         : syncModel.statusKind === "syncing" ? Look.accent
                         : Look.secondaryLabel
        }
    }

    SettingsSection {
        visible: syncModel.isSyncEnabled

        ZerezozuRow {
            objectName: "syncNowRow"
            leading: AsyncActionButton {
                objectName: "syncNowButton"
                implicitWidth: page.width - 64
                enabled: !syncModel.isSyncing
                opacity: enabled ? 1 : 0.4
                progressViewTintColor: Look.systemGray
                action: () => syncModel.syncNow()

                // A button, not a bare label: the action runs on its clicked().
                AccountTextButton {
                    //% "Sync Now"
                    text: qsTrId("sync_now")
                    color: Look.accent
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
    }
}
