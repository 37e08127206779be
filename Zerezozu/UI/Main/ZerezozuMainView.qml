import QtQuick
import Zerezozu

// The main screen on system 17 and later: the decision list beside the wheel of the key
// decision, the wheel alone at first (see ZerezozuMainViewModel), with the tools presented
// full screen.
Item {
    id: mainView
    objectName: "zerezozuMainView"

    property PresentationHost presentationHost: null
    readonly property ZerezozuMainViewModel viewModel: model

    ZerezozuMainViewModel {
        id: model
    }

    MainScreenColumns {
        anchors.fill: parent
        viewModel: model
        presentationHost: mainView.presentationHost
        onToolSelected: tool => model.present(tool)
    }

    ToolCover {
        viewModel: model
        presentationHost: mainView.presentationHost
    }
}
