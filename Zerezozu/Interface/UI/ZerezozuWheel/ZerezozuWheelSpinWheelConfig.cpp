#include "Zerezozu/Interface/UI/ZerezozuWheel/ZerezozuWheelSpinWheelConfig.h"

#include "Packages/SpinWheel/Quick/Themes/SpinWheelThemes.h"
#include "Zerezozu/Domain/Models/Preference.h"

SpinWheel::SpinWheelConfig spinWheelConfig(const Preference &preference) {
    return SpinWheel::SpinWheelConfig(preference.duplicateOptions(), preference.hideWeight(),
                                      preference.wheelSpinDuration(), true,
                                      SpinWheel::WheelPalette::palette(preference.wheelPaletteID())
                                          .value_or(SpinWheel::WheelPalette::defaultPalette()),
                                      SpinWheel::SpinWheelThemes::defaultTheme(), 0,
                                      SpinWheel::SpinWheelState::idle());
}
