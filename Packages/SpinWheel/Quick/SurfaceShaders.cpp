/*
 * Turns the platform version check into one yes or no that QML reads through a singleton.
 */
#include "Packages/SpinWheel/Quick/SurfaceShaders.h"

#include "Platform/PlatformInfo/PlatformInfo.h"

namespace SpinWheel {

bool SurfaceShaders::available() {
    return Platform::PlatformInfo::isAtLeast(17);
}

SurfaceShaders *SurfaceShaders::create(QQmlEngine *, QJSEngine *) {
    return new SurfaceShaders();
}

} // namespace SpinWheel
