#pragma once

#include "Zerezozu/Domain/Store/PreferenceStore.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>

class Preference;

// What a tool's options sheet shares: the preference store it reads (changed() follows every
// published preference) and the one way it writes, field by field into the stored record.
// Main thread only.
class PreferenceOptionModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(PreferenceStore *preferenceStore READ preferenceStore WRITE setPreferenceStore NOTIFY
                   changed)

public:
    PreferenceStore *preferenceStore() const { return m_preferenceStore; }
    void setPreferenceStore(PreferenceStore *store);

signals:
    void changed();

protected:
    explicit PreferenceOptionModel(QObject *parent = nullptr);

    // Takes the stored record, changes its one field and stores it back; without a store,
    // nothing.
    void store(const std::function<void(Preference &)> &change);

private:
    QPointer<PreferenceStore> m_preferenceStore;
    QMetaObject::Connection m_connection;
};
