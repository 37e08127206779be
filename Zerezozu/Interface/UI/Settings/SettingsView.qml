pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// The settings sheet: a navigation stack whose root is the grouped form of the general, data,
// follow-us and about sections with the version footer. The rows change the sound, haptic and
// appearance preferences in place (the whole app, this sheet included, follows at once), push
// the account, app icon, accent colour, sync, backup and help screens, and open pages.
//   presentedScreen: PresentedScreen   the sheet (set by the host)
Item {
    id: settings
    objectName: "settingsView"

    property PresentedScreen presentedScreen: null
    property PreferenceStore preferenceStore: AppContainer ? AppContainer.preferenceStore : null
    property LoginManager loginManager: AppContainer ? AppContainer.loginManager : null
    property AppState appState: AppContainer ? AppContainer.appState : null
    readonly property SettingsViewModel viewModel: settingsModel
    readonly property alias stack: stack

    implicitWidth: 390
    implicitHeight: 844

    function dismiss() {
        if (settings.presentedScreen)
            settings.presentedScreen.dismiss()
    }

    SettingsViewModel {
        id: settingsModel
        preferenceStore: settings.preferenceStore
        loginManager: settings.loginManager
        onPushRequested: name => stack.push(screens[name], screenProperties(name))
    }

    LoginFlow {
        id: loginFlow
        loginManager: settings.loginManager
    }

    readonly property var screens: ({
        "account": accountScreen,
        "appIcon": appIconScreen,
        "accentColor": accentColorScreen,
        "sync": syncScreen,
        "backup": backupScreen,
        "feedback": feedbackScreen
    })

    function screenProperties(name) {
        if (name === "account")
            return { loginManager: settings.loginManager, appState: settings.appState }
        return {}
    }

    function goBack() {
        if (stack.depth > 1) {
            stack.pop()
            settingsModel.pop()
        }
    }

    StackView {
        id: stack
        objectName: "settingsStack"
        anchors.fill: parent
        initialItem: rootPage
    }

    Component { id: accountScreen; AccountView { onDismissRequested: settings.goBack() } }
    Component { id: appIconScreen; AppIconView { onBackClicked: settings.goBack() } }
    Component { id: accentColorScreen; AccentColorView { onBackClicked: settings.goBack() } }
    Component { id: syncScreen; SyncView { onBackClicked: settings.goBack() } }
    Component { id: backupScreen; BackupView { onBackClicked: settings.goBack() } }
    Component { id: feedbackScreen; FeedbackView { onBackClicked: settings.goBack() } }

    // The account screen pops itself: the path follows the stack. Closing the sheet empties the
    // stack, root page included (depth 0): then no page is left and neither is any path.
    Connections {
        target: stack
        function onDepthChanged() {
            const pages = Math.max(0, stack.depth - 1)
            while (settingsModel.path.length > pages)
                settingsModel.pop()
        }
    }

    Component {
        id: rootPage

        SettingsPage {
            objectName: "settingsRoot"
            //% "Settings"
            title: qsTrId("settings_title")
            closable: true
            onCloseClicked: settings.dismiss()

            SettingsSection {
                //% "General"
                header: qsTrId("settings_general")

                IconTitleSubtitleRow {
                    objectName: "accountRow"
                    image: "common_user"
                    //% "Account"
                    title: qsTrId("settings_account")
                    //% "Sign In"
                    subtitle: settingsModel.isSignedIn ? "" : qsTrId("common_sign_in")
                    subtitleColor: Look.accent
                    showDisclosureIndicator: true
                    onClicked: loginFlow.request(() => settingsModel.push("account"))
                }
                IconTitleSubtitleRow {
                    objectName: "languageRow"
                    image: "settings_language"
                    //% "Language"
                    title: qsTrId("settings_language")
                    showDisclosureIndicator: true
                    onClicked: settingsModel.openLanguageSettings()
                }
                IconTitleSwitchRow {
                    objectName: "soundRow"
                    image: "settings_sound"
                    //% "Sound"
                    title: qsTrId("settings_sound")
                    isOn: settingsModel.isSoundEnabled
                    onToggled: isOn => settingsModel.isSoundEnabled = isOn
                }
                IconTitleSwitchRow {
                    objectName: "hapticRow"
                    image: "settings_haptic"
                    //% "Haptic Feedback"
                    title: qsTrId("settings_haptic_feedback")
                    isOn: settingsModel.isHapticEnabled
                    onToggled: isOn => settingsModel.isHapticEnabled = isOn
                }
                IconTitlePickerRow {
                    objectName: "appearanceRow"
                    image: "settings_dark_mode"
                    //% "Appearance"
                    title: qsTrId("settings_appearance")
                    options: [0, 1, 2]
                    selectedOption: settingsModel.darkMode
                    optionText: function (style) {
                        //% "Follow System"
                        return style === 1 ? qsTrId("settings_appearance_normal_mode")
                             //% "Dark Mode"
                             : style === 2 ? qsTrId("settings_appearance_dark_mode")
                             : qsTrId("settings_appearance_follow_system")
                    }
                    onOptionSelected: style => settingsModel.darkMode = style
                }
                IconTitleSubtitleRow {
                    objectName: "appIconRow"
                    image: "settings_appicon"
                    //% "App Icon"
                    title: qsTrId("settings_appicon")
                    showDisclosureIndicator: true
                    onClicked: settingsModel.push("appIcon")
                }
                IconTitleSubtitleRow {
                    objectName: "accentColorRow"
                    image: "settings_accent_color"
                    //% "Accent Color"
                    title: qsTrId("settings_accent_color")
                    showDisclosureIndicator: true
                    onClicked: settingsModel.push("accentColor")
                }
            }

            SettingsSection {
                //% "Data"
                header: qsTrId("settings_data")

                IconTitleSubtitleRow {
                    objectName: "syncRow"
                    visible: settingsModel.showsSyncRow
                    image: "settings_sync"
                    //% "iCloud Sync"
                    title: qsTrId("settings_icloud_sync")
                    showDisclosureIndicator: true
                    onClicked: settingsModel.push("sync")
                }
                IconTitleSubtitleRow {
                    objectName: "backupRow"
                    image: "settings_backup"
                    //% "Cloud Backup"
                    title: qsTrId("settings_cloud_backup")
                    showDisclosureIndicator: true
                    onClicked: settingsModel.push("backup")
                }
            }

            SettingsSection {
                //% "Follow Us"
                header: qsTrId("settings_follow_us")

                Repeater {
                    model: settingsModel.followUsRows

                    IconTitleSubtitleRow {
                        required property var modelData
                        objectName: "followUsRow_" + modelData.network
                        image: modelData.image
                        // The networks' own marks, in their colours.
                        renderingMode: "original"
                        title: modelData.title
                        subtitle: modelData.subtitle
                        showDisclosureIndicator: true
                        onClicked: settingsModel.openFollowUs(modelData.network)
                    }
                }
            }

            SettingsSection {
                //% "About"
                header: qsTrId("settings_about")
                footerItem: Column {
                    width: parent ? parent.width : 0
                    spacing: 4
                    topPadding: 8

                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        textFormat: Text.PlainText
                        text: settingsModel.creditText()
                        font.pixelSize: 13
                        font.bold: true
                        color: Look.secondaryLabel
                    }
                    Text {
                        objectName: "versionText"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        textFormat: Text.PlainText
                        text: "Version " + settingsModel.versionText
                        font.pixelSize: 13
                        font.bold: true
                        color: Look.secondaryLabel
                    }
                }

                IconTitleSubtitleRow {
                    objectName: "rateRow"
                    image: "settings_love"
                    //% "Rate the App"
                    title: qsTrId("settings_rate_app")
                    showDisclosureIndicator: true
                    onClicked: settingsModel.rateApp()
                }
                IconTitleSubtitleRow {
                    objectName: "shareAppRow"
                    image: "settings_share"
                    //% "Share the App"
                    title: qsTrId("settings_share_app")
                    showDisclosureIndicator: true
                    onClicked: settingsModel.shareApp()
                }
                IconTitleSubtitleRow {
                    objectName: "helpRow"
                    image: "common_help"
                    //% "Help & Feedback"
                    title: qsTrId("settings_help_and_feedback")
                    showDisclosureIndicator: true
                    onClicked: settingsModel.push("feedback")
                }
                IconTitleSubtitleRow {
                    objectName: "termsRow"
                    image: "settings_terms"
                    //% "Terms of Service"
                    title: qsTrId("settings_terms")
                    showDisclosureIndicator: true
                    onClicked: settingsModel.openTerms()
                }
                IconTitleSubtitleRow {
                    objectName: "privacyRow"
                    image: "settings_privacy"
                    //% "Privacy Policy"
                    title: qsTrId("settings_privacy")
                    showDisclosureIndicator: true
                    onClicked: settingsModel.openPrivacy()
                }
            }
        }
    }
}
