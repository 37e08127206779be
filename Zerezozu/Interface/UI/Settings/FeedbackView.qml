import QtQuick
import Zerezozu

// The help and feedback screen: the FAQ, the customer-service chat (Chinese edition), the
// feedback mail to the support address, the diagnostic logs to share, and the beta invitation.
SettingsPage {
    id: page
    objectName: "feedbackView"

    readonly property FeedbackViewModel viewModel: feedbackModel

    //% "Help & Feedback"
    title: qsTrId("settings_help_and_feedback")
    canGoBack: true

    FeedbackViewModel {
        id: feedbackModel
    }

    SettingsSection {
        IconTitleSubtitleRow {
            objectName: "faqRow"
            //% "FAQ"
            title: qsTrId("settings_faq")
            showDisclosureIndicator: true
            onClicked: feedbackModel.openFAQ()
        }
    }

    SettingsSection {
        IconTitleSubtitleRow {
            objectName: "customerServiceRow"
            visible: feedbackModel.showsCustomerService
            //% "Customer Service"
            title: qsTrId("settings_customer_service")
            showDisclosureIndicator: true
            onClicked: feedbackModel.openCustomerService()
        }
        IconTitleSubtitleRow {
            objectName: "emailRow"
            //% "Email"
            title: qsTrId("settings_email")
            subtitle: feedbackModel.supportMail
            showDisclosureIndicator: true
            onClicked: feedbackModel.sendFeedbackMail()
        }
    }

    SettingsSection {
        IconTitleSubtitleRow {
            objectName: "diagnoseRow"
            //% "Share Diagnostic Logs"
            title: qsTrId("settings_diagnose")
            showDisclosureIndicator: true
            onClicked: feedbackModel.shareDiagnostics()
        }
        IconTitleSubtitleRow {
            objectName: "betaTestRow"
            //% "Join the Beta"
            title: qsTrId("settings_beta_test")
            showDisclosureIndicator: true
            onClicked: feedbackModel.openBetaTest()
        }
    }
}
