#pragma once

#include "Zerezozu/Domain/Managers/BackupManager.h"
#include "Zerezozu/Domain/Models/Preference.h"
#include "Zerezozu/Domain/Services/Login/LoginManager.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The app's domain types that QML sees, registered here in the app's QML module: the domain
// library itself knows nothing of QML. The app container hands out the one instance of each.

struct ForeignZerezozuStore {
    Q_GADGET
    QML_FOREIGN(ZerezozuStore)
    QML_NAMED_ELEMENT(ZerezozuStore)
    QML_UNCREATABLE("The app container makes the one store.")
};

struct ForeignPreferenceStore {
    Q_GADGET
    QML_FOREIGN(PreferenceStore)
    QML_NAMED_ELEMENT(PreferenceStore)
    QML_UNCREATABLE("The app container makes the one preference store.")
};

struct ForeignPreference {
    Q_GADGET
    QML_FOREIGN(Preference)
    QML_VALUE_TYPE(preference)
};

struct ForeignBackupManager {
    Q_GADGET
    QML_FOREIGN(BackupManager)
    QML_NAMED_ELEMENT(BackupManager)
    QML_UNCREATABLE("The app container makes the one backup manager.")
};

struct ForeignLoginManager {
    Q_GADGET
    QML_FOREIGN(LoginManager)
    QML_NAMED_ELEMENT(LoginManager)
    QML_UNCREATABLE("The app container makes the one login manager.")
};
