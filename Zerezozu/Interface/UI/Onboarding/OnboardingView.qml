pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Zerezozu

// The first-run introduction: four pages, one per tool, that the user swipes through or walks
// with the call-to-action at the bottom; skip (top trailing) ends it at once. Completing it
// stores that it was seen and then emits `completed`.
Rectangle {
    id: onboarding
    objectName: "onboardingView"

    property PreferenceStore preferenceStore: AppContainer ? AppContainer.preferenceStore : null
    readonly property OnboardingViewModel viewModel: onboardingModel
    readonly property Item pager: pages

    signal completed()

    color: Look.systemBackground

    OnboardingViewModel {
        id: onboardingModel
        preferenceStore: onboarding.preferenceStore
        onCompleted: onboarding.completed()
        onCurrentPageChanged: pages.currentIndex = currentPage
    }

    // The pager: at most 600 wide, centred; no page indicator.
    SwipeView {
        id: pages
        objectName: "onboardingPager"
        anchors { top: navigationBar.bottom; bottom: callToActionInset.top; bottomMargin: 8 }
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(600, onboarding.width)
        clip: true
        // Swiping sets the page; a new page moves the pager (both ways, without a binding that
        // a swipe would break).
        onCurrentIndexChanged: onboardingModel.currentPage = currentIndex

        Repeater {
            id: pageRepeater
            model: onboardingModel.pageCount

            OnboardingPageView {
                required property int index
                pageIndex: index
                isCurrentPage: onboardingModel.currentPage === index
                title: onboardingModel.pageTitle(index)
                description: onboardingModel.pageDescription(index)
            }
        }

        // A page that is no longer in sight once the pager has come to rest has left the
        // screen.
        // A SwipeView's content item is its ListView.
        Connections {
            target: pages.contentItem
            function onMovingChanged() {
                if (!(pages.contentItem as ListView).moving)
                    onboarding.notifyPagesOffScreen()
            }
        }
    }

    function notifyPagesOffScreen() {
        for (let index = 0; index < pageRepeater.count; ++index) {
            if (index !== pages.currentIndex)
                (pageRepeater.itemAt(index) as OnboardingPageView).leftScreen()
        }
    }

    Item {
        id: navigationBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 52

        Button {
            id: skipButton
            objectName: "onboardingSkipButton"
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            flat: true
            //% "Skip"
            text: qsTrId("common_skip")
            contentItem: Text {
                text: skipButton.text
                textFormat: Text.PlainText
                font.pixelSize: 17
                color: Look.accent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: null
            onClicked: onboardingModel.complete()
        }
    }

    // The call-to-action, the same on every page: the next page, or on the last one done.
    // The call-to-action, the same on every page: the next page, or on the last one done.
    BottomConcentricSafeAreaInset {
        id: callToActionInset
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }

        AsyncActionButton {
            id: callToAction
            objectName: "onboardingCallToAction"
            progressViewTintColor: "white"
            action: () => onboardingModel.next()

            CallToAction {
                //% "Continue"
                text: qsTrId("purchase_continue")
            }
        }
    }
}
