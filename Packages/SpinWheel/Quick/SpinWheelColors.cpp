#include "Packages/SpinWheel/Quick/SpinWheelColors.h"

#include "Packages/SpinWheel/Quick/Bundle/ModuleResources.h"

namespace SpinWheel {

SpinWheelColors *SpinWheelColors::create(QQmlEngine *, QJSEngine *) {
    // Stateless: one per engine, owned by the engine.
    return new SpinWheelColors();
}

QColor SpinWheelColors::named(const QString &name, bool dark) const {
    return ModuleResources::color(name.toStdString(), dark);
}

} // namespace SpinWheel
