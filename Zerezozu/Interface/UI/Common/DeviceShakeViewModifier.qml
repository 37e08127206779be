import QtQuick
import Zerezozu

// Runs its handler once for every device shake while it exists.
//     DeviceShakeViewModifier { onShaken: viewModel.shuffle() }
//   signal shaken()
QtObject {
    id: observer

    signal shaken()

    property Connections connections: Connections {
        target: DeviceShake
        function onDeviceDidShake() { observer.shaken() }
    }
}
