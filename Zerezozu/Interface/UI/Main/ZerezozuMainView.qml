import QtQuick
import Zerezozu

// The main screen on system 17 and later: the decision list beside the wheel of the key
// decision, the wheel alone at first (see ZerezozuMainViewModel), with the tools presented
// full screen.
MainScreen {
    objectName: "zerezozuMainView"
    viewModel: ZerezozuMainViewModel {}
}
