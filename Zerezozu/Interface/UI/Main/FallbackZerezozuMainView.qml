import QtQuick
import Zerezozu

// The main screen before system 17: the same list, wheel and tools, with the navigation
// built from the size class (see FallbackZerezozuMainViewModel).
MainScreen {
    objectName: "fallbackZerezozuMainView"
    viewModel: FallbackZerezozuMainViewModel {}
}
