#pragma once

#include "Zerezozu/Domain/Managers/TouchManager.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The finger roulette's domain types that QML sees; the domain itself knows nothing of QML.
struct ForeignTouchManager {
    Q_GADGET
    QML_FOREIGN(TouchManager)
    QML_NAMED_ELEMENT(TouchManager)
    QML_UNCREATABLE("Each finger roulette makes its own touch manager.")
};
