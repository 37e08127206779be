import QtQuick
import Zerezozu

// One page of the introduction: its tool's demo, and below it the title and a description
// that always takes the height of two lines.
Item {
    id: page
    objectName: "onboardingPage_" + pageIndex

    // The OnboardingPage raw value: wheel 0, coin 1, number 2, touch 3.
    required property int pageIndex
    property bool isCurrentPage: false
    property string title: ""
    property string description: ""
    readonly property OnboardingDemoView demo: demoLoader.item as OnboardingDemoView

    // The page has left the screen.
    function leftScreen() {
        if (page.demo)
            page.demo.leftScreen()
    }

    Loader {
        id: demoLoader
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: texts.top }
        sourceComponent: {
            switch (page.pageIndex) {
            case 0: return wheelDemo
            case 1: return coinDemo
            case 2: return numberDemo
            case 3: return fingerDemo
            }
            return null
        }
    }

    Component {
        id: wheelDemo
        OnboardingWheel { isActive: page.isCurrentPage }
    }
    Component {
        id: coinDemo
        OnboardingCoin { isActive: page.isCurrentPage }
    }
    Component {
        id: numberDemo
        OnboardingNumber { isActive: page.isCurrentPage }
    }
    Component {
        id: fingerDemo
        OnboardingFinger { isActive: page.isCurrentPage }
    }

    Column {
        id: texts
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        anchors { leftMargin: 16; rightMargin: 16; bottomMargin: 16 }
        spacing: 12

        Text {
            objectName: "onboardingTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: page.title
            textFormat: Text.PlainText
            font.pixelSize: 28
            font.bold: true
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 14
            color: Look.label
        }

        Text {
            objectName: "onboardingDescription"
            width: parent.width
            // Two lines, however short the text.
            height: descriptionMetrics.lineSpacing * 2
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignTop
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: page.description
            textFormat: Text.PlainText
            font.pixelSize: 17
            fontSizeMode: Text.Fit
            minimumPixelSize: 9
            color: Look.secondaryLabel

            FontMetrics {
                id: descriptionMetrics
                font.pixelSize: 17
            }
        }
    }
}
