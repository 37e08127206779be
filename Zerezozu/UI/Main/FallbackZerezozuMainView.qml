import QtQuick
import Zerezozu

// The main screen before system 17: the same list, wheel and tools, with the navigation
// built from the size class (see FallbackZerezozuMainViewModel).
Item {
    id: mainView
    objectName: "fallbackZerezozuMainView"

    property PresentationHost presentationHost: null
    readonly property FallbackZerezozuMainViewModel viewModel: model

    FallbackZerezozuMainViewModel {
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
