#pragma once

#include "Zerezozu/Domain/Extensions/Color+Utils.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The accent colour the user chose. The app container makes the one instance, keeps
// accentColor in step with the preferences and points the accent-colour provider at it
// (bindAccentColorProvider()). Main thread only.
class AppAppearance : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app container makes the one AppAppearance.")

public:
    explicit AppAppearance(QObject *parent = nullptr);
    ~AppAppearance() override;

    DynamicColor accentColor() const { return m_accentColor; }
    void setAccentColor(const DynamicColor &accentColor);
    // The accent the preferences name by its raw value; system blue when the text is absent or
    // names no accent colour.
    void setAccentColorName(const std::optional<std::string> &rawValue);

    // Makes the process-wide accent-colour provider answer this object's colour, holding it
    // weakly: once the object is gone the provider answers system blue again.
    static void bindAccentColorProvider(AppAppearance *appearance);

signals:
    // Lets the screens that are on show redraw; the provider itself is read afresh anyway.
    void accentColorChanged();

private:
    DynamicColor m_accentColor;
};
