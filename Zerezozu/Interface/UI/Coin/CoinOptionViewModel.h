#pragma once

#include "Zerezozu/Domain/Models/CoinType.h"
#include "Zerezozu/Interface/UI/Common/PreferenceOptionModel.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The coin options sheet: the six designs to choose from and the one chosen, which is the
// published preference's. Choosing writes the design at once into the stored preference; the
// coin behind the sheet follows it. Main thread only.
class CoinOptionViewModel : public PreferenceOptionModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PreferenceStore *preferenceStore READ preferenceStore WRITE setPreferenceStore NOTIFY
                   changed)
    Q_PROPERTY(QString coinType READ coinType NOTIFY changed)
    Q_PROPERTY(QStringList coins READ coins CONSTANT)
    Q_PROPERTY(bool hasResultHistory READ hasResultHistory CONSTANT)

public:
    explicit CoinOptionViewModel(QObject *parent = nullptr);

    // The chosen design's raw value.
    QString coinType() const;
    // Every design's raw value, in declaration order.
    static QStringList coins();
    static bool hasResultHistory();

    // Makes the design the current one; a raw value that names no design changes nothing.
    Q_INVOKABLE void select(const QString &coinType);
    // The design's name in the current language ("Classic", "Ancient Square", …).
    Q_INVOKABLE static QString localizedName(const QString &coinType);
};
