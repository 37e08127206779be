import QtQuick
import QtQuick.Window
import Zerezozu

// Every shared component on one of its pages, in the look and scheme the tool has set.
Window {
    id: window

    property string page: "buttons"
    // The moderator's components: sample rows, and the detail screen of an "admin-detail-" page.
    property var adminRows: []
    property PublicZerezozuDetailViewModel adminDetail: null

    width: 430
    height: 1100
    visible: true
    color: Look.systemGroupedBackground

    component Caption: Text {
        width: parent ? parent.width : 0
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.weight: Font.DemiBold
        wrapMode: Text.Wrap
        color: Look.secondaryLabel
    }

    // A button frozen in its pressed state, to show the press feedback.
    component PressedActionButton: Item {
        property alias kind: pressedButton.kind
        property alias variant: pressedButton.variant
        property alias text: pressedButton.text
        property alias symbol: pressedButton.symbol
        implicitWidth: pressedButton.implicitWidth
        implicitHeight: pressedButton.implicitHeight
        ZerezozuActionButton { id: pressedButton; anchors.fill: parent; pressFeedback: false }
        PressFeedbackModifier { target: pressedButton; isPressed: true; animated: false }
    }

    Text {
        x: 16; y: 12
        text: (Look.glass ? "glass look" : "drawn look") + " · " + (Look.dark ? "dark" : "light") + " · " + window.page
        textFormat: Text.PlainText
        font.pixelSize: 13
        color: Look.tertiaryLabel
    }

    // --- Buttons ---------------------------------------------------------------------------
    Column {
        visible: window.page === "buttons"
        x: 16; y: 40
        width: window.width - 32
        spacing: 10

        Caption { text: "ZerezozuActionButton: icon · label · text, standard / prominent / destructive / disabled / pressed" }
        Row {
            spacing: 10
            ZerezozuActionButton { kind: "icon"; symbol: "xmark" }
            ZerezozuActionButton { kind: "icon"; variant: "prominent"; symbol: "play.fill" }
            ZerezozuActionButton { kind: "icon"; symbol: "trash"; destructive: true }
            ZerezozuActionButton { kind: "icon"; variant: "prominent"; symbol: "trash"; destructive: true }
            ZerezozuActionButton { kind: "icon"; symbol: "pencil"; enabled: false }
            PressedActionButton { kind: "icon"; symbol: "pencil" }
        }
        Row {
            spacing: 10
            ZerezozuActionButton { kind: "label"; symbol: "tag"; text: "Tags" }
            ZerezozuActionButton { kind: "label"; symbol: "trash"; text: "Delete"; destructive: true }
            ZerezozuActionButton { kind: "text"; text: "Spin" }
            ZerezozuActionButton { kind: "text"; variant: "prominent"; text: "Spin" }
        }
        Row {
            spacing: 10
            ZerezozuActionButton { kind: "text"; variant: "prominent"; text: "Delete"; destructive: true }
            ZerezozuActionButton { kind: "text"; variant: "prominent"; text: "Off"; enabled: false }
            PressedActionButton { kind: "text"; variant: "prominent"; text: "Pressed" }
        }

        Caption { text: "CallToAction: default · destructive · custom tint · disabled" }
        CallToAction { width: parent.width; text: "Create a decision" }
        CallToAction { width: parent.width; text: "Delete account"; destructive: true }
        CallToAction {
            width: parent.width; text: "Continue as a guest"
            tintColor: Look.secondarySystemGroupedBackground; foregroundColor: Look.label
        }
        CallToAction { width: parent.width; text: "Disabled looks the same"; enabled: false }

        Caption { text: "SecondaryCallToAction: enabled · disabled" }
        Row {
            spacing: 10
            SecondaryCallToAction { text: "Restore backup"; symbol: "arrow.down" }
            SecondaryCallToAction { text: "Disabled"; enabled: false }
        }

        Caption { text: "CloseButton · ModalCloseButton · ConfirmButton · CancelButton · IconOnlyLabel" }
        Row {
            spacing: 14
            CloseButton {}
            ModalCloseButton { anchors.verticalCenter: parent.verticalCenter }
            ConfirmButton { title: "Done" }
            CancelButton { title: "Cancel" }
            IconOnlyLabel { anchors.verticalCenter: parent.verticalCenter; title: "Edit"; symbol: "pencil" }
            IconOnlyLabel { anchors.verticalCenter: parent.verticalCenter; title: "More actions"; symbol: "ellipsis" }
        }

        Caption { text: "ActivityButton: primary · secondary, with a long caption" }
        Row {
            spacing: 16
            ActivityButton { type: "primary"; symbol: "link"; text: "Copy link" }
            ActivityButton { type: "secondary"; symbol: "doc.text"; text: "Copy text" }
            ActivityButton { type: "secondary"; symbol: "ellipsis"; text: "More options for sharing" }
        }

        Caption { text: "AsyncActionButton: ready · busy (set-up running)" }
        Row {
            spacing: 10
            AsyncActionButton {
                width: 180
                action: function () {}
                CallToAction { text: "Sign in" }
            }
            AsyncActionButton {
                width: 180
                setup: function () { return new Promise(function () {}) }
                CallToAction { text: "Loading" }
            }
        }
    }

    // --- Rows ------------------------------------------------------------------------------
    Column {
        visible: window.page === "rows"
        x: 0; y: 40
        width: window.width
        spacing: 1

        SectionTitle { x: 16; width: parent.width - 32; title: "Wheel" }
        Item { width: 1; height: 8 }
        IconTitleSubtitleRow {
            width: parent.width; symbol: "star"; title: "Theme"; subtitle: "Classic"; badge: "new"
            showDisclosureIndicator: true
        }
        IconTitleSubtitleRow {
            width: parent.width; symbol: "tag"; title: "A very long title that has to wrap onto a second line and then be cut"
            subtitle: "A long subtitle that is cut in the middle"
        }
        IconTitleSubtitleRow { width: parent.width; title: "No icon, no subtitle" }
        IconTitleSubtitleRow {
            width: parent.width; symbol: "trash"; title: "Delete all"; color: Look.systemRed
        }
        IconTitleSwitchRow { width: parent.width; symbol: "repeat"; title: "Allow repeats"; isOn: true }
        IconTitleSwitchRow { width: parent.width; symbol: "eye.slash"; title: "Hide weights"; isOn: false; badge: "new" }
        IconTitleStepperRow {
            width: parent.width; symbol: "clock.arrow.trianglehead.counterclockwise.rotate.90"
            title: "Spin duration"; stepperValue: 4; stepperMinimum: 1; stepperMaximum: 10
            displayValue: function (value) { return value + " s" }
        }
        IconTitleStepperRow {
            width: parent.width; symbol: "percent"; title: "At the bound"
            stepperValue: 10; stepperMinimum: 1; stepperMaximum: 10
        }
        IconTitlePickerRow {
            width: parent.width; symbol: "repeat"; title: "Allow repeats"
            options: FeatureStatuses.allCases
            optionText: function (raw) { return FeatureStatuses.label(raw) }
            selectedOption: "auto"
        }
        IconTitlePickerRow {
            width: parent.width; symbol: "shuffle"; title: "Order"; pickerStyle: "segmented"
            options: ["A–Z", "Newest", "Custom"]; selectedOption: "Newest"
        }
        ZerezozuRow {
            width: parent.width
            leading: Text { text: "Custom row content"; textFormat: Text.PlainText; font.pixelSize: 17; color: Look.label }
            trailing: CapsuleBadge { kind: "new"; size: "regular" }
            showDisclosureIndicator: true
        }

        Item { width: 1; height: 12 }
        Row {
            x: 16
            spacing: 12
            CapsuleBadge { kind: "new"; size: "compact" }
            CapsuleBadge { kind: "new"; size: "regular" }
            IconTitleView { symbol: "star"; title: "Icon and title"; badge: "new" }
        }
        Item { width: 1; height: 12 }
        ZerezozuCellBackground {
            x: 16; width: parent.width - 32
            Text { text: "ZerezozuCellBackground: a card cell"; textFormat: Text.PlainText; font.pixelSize: 17; color: Look.label }
        }
        Item { width: 1; height: 12 }
        FormCellBackground {
            width: parent.width
            Text { text: "FormCellBackground"; textFormat: Text.PlainText; font.pixelSize: 17; color: Look.label }
        }
        Item { width: 1; height: 12 }
        Item {
            width: parent.width; height: 60
            IconTitleSubtitleRow { id: dimmed; anchors.fill: parent; symbol: "hand.raised"; title: "Interaction off (60 %)" }
            UserInteraction { target: dimmed; isEnabled: false }
        }
    }

    // --- Bars ------------------------------------------------------------------------------
    Column {
        visible: window.page === "bars"
        y: 40
        width: window.width
        spacing: 24

        Caption { x: 16; width: parent.width - 32; text: "ZerezozuBottomActions: middle only" }
        ZerezozuBottomActions {
            width: parent.width
            middle: ZerezozuActionButton { text: "Spin" }
        }
        Caption { x: 16; width: parent.width - 32; text: "leading, middle and trailing" }
        ZerezozuBottomActions {
            width: parent.width
            leading: ZerezozuActionButton { symbol: "clock.arrow.trianglehead.counterclockwise.rotate.90" }
            middle: ZerezozuActionButton { text: "Spin the wheel" }
            trailing: ZerezozuActionButton { symbol: "pencil" }
        }
        Caption { x: 16; width: parent.width - 32; text: "leading only, middle not prominent" }
        ZerezozuBottomActions {
            width: parent.width
            isMiddleProminent: false
            leading: ZerezozuActionButton { symbol: "xmark" }
            middle: ZerezozuActionButton { text: "Reset" }
        }
        Caption { x: 16; width: parent.width - 32; text: "BottomConcentricSafeAreaInset (no inset · inset 34)" }
        Row {
            x: 16
            spacing: 16
            Rectangle {
                width: 190; height: 120; radius: 12; color: Look.systemBackground
                BottomConcentricSafeAreaInset {
                    anchors.fill: parent
                    CallToAction { text: "Save" }
                }
            }
            Rectangle {
                width: 190; height: 120; radius: 12; color: Look.systemBackground
                BottomConcentricSafeAreaInset {
                    anchors.fill: parent
                    bottomInset: 34
                    CallToAction { text: "Save" }
                }
            }
        }
    }

    // --- Moderation -------------------------------------------------------------------------
    Column {
        visible: window.page === "admin"
        y: 40
        width: window.width
        spacing: 10

        Caption { x: 16; width: parent.width - 32; text: "StateLabel: each state · FeaturedBadge · BlockedBadge" }
        Row {
            x: 16
            spacing: 8
            Repeater {
                model: ["shared", "pending", "published", "rejected", "unknown"]
                StateLabel { required property string modelData; state: modelData }
            }
            FeaturedBadge { anchors.verticalCenter: parent.verticalCenter }
            BlockedBadge { anchors.verticalCenter: parent.verticalCenter }
        }
        Caption { x: 16; width: parent.width - 32; text: "AdminZerezozuRow: pending with a long description · featured · featured and blocked · rejected without icon · shared · unknown state and code" }
        Rectangle {
            x: 16
            width: parent.width - 32
            height: rowsColumn.height
            radius: 12
            color: Look.secondarySystemGroupedBackground
            Column {
                id: rowsColumn
                width: parent.width
                Repeater {
                    model: window.adminRows
                    Column {
                        required property var modelData
                        required property int index
                        width: rowsColumn.width
                        Rectangle { x: 16; width: parent.width - 16; height: 1; color: Look.separator; visible: index > 0 }
                        AdminZerezozuRow { width: parent.width; zerezozu: modelData }
                    }
                }
            }
        }
        Caption { x: 16; width: parent.width - 32; text: "ZerezozuModerationFilterMenu: all · state · blocked (accent while active), and the open menu" }
        Row {
            x: 16
            spacing: 16
            ZerezozuModerationFilterMenu {}
            ZerezozuModerationFilterMenu { selectedState: "pending" }
            ZerezozuModerationFilterMenu { id: openFilter; blockedFilter: "Blocked" }
        }
        Timer {
            running: window.page === "admin"
            interval: 1
            onTriggered: openFilter.clicked()
        }
    }

    PublicZerezozuDetailView {
        visible: window.adminDetail !== null
        y: 36
        width: window.width
        height: 900
        viewModel: window.adminDetail
    }

    Item {
        visible: window.page === "admin-reject-sheet" || window.page === "admin-block-sheet"
        y: 36
        width: window.width
        height: 900
        Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.35) }
        ReasonSelectionSheet {
            id: gallerySheet
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 760
            action: window.page === "admin-block-sheet" ? "block" : "reject"
            Component.onCompleted: {
                if (window.page !== "admin-reject-sheet")
                    return
                model.selectedReasonID = "other"
                model.customReason = "  The options do not answer the question  "
            }
        }
    }
}
