import QtQuick
import Zerezozu

// What the main screens (ZerezozuMainView, FallbackZerezozuMainView) share: the decision list
// and the wheel laid out by the screen's view model, with the tools presented full screen. Each
// screen gives its own view model, which holds its navigation.
//   viewModel: MainScreenViewModel     the screen's (required)
//   presentationHost: PresentationHost where sheets and the tool cover go
Item {
    id: mainView

    required property MainScreenViewModel viewModel
    property PresentationHost presentationHost: null

    MainScreenColumns {
        anchors.fill: parent
        viewModel: mainView.viewModel
        presentationHost: mainView.presentationHost
        onToolSelected: tool => mainView.viewModel.present(tool)
    }

    ToolCover {
        viewModel: mainView.viewModel
        presentationHost: mainView.presentationHost
    }
}
