#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// What a catalogue card advertises: a theme card shows the theme's whole layout, a palette card
// only the wheel.
namespace ZerezozuWheelCatalogPreviewFocusNamespace {
Q_NAMESPACE
QML_NAMED_ELEMENT(ZerezozuWheelCatalogPreviewFocus)

enum class ZerezozuWheelCatalogPreviewFocus { theme, palette };
Q_ENUM_NS(ZerezozuWheelCatalogPreviewFocus)

} // namespace ZerezozuWheelCatalogPreviewFocusNamespace

using ZerezozuWheelCatalogPreviewFocus =
    ZerezozuWheelCatalogPreviewFocusNamespace::ZerezozuWheelCatalogPreviewFocus;
