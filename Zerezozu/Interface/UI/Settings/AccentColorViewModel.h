#pragma once

#include "Zerezozu/Domain/Extensions/Color+Utils.h"
#include "Zerezozu/Interface/UI/Common/PreferenceOptionModel.h"

#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <array>

class AppState;

// The accent colour screen: eight colours, the stored one (blue when none is stored) marked. A
// new choice is stored, reported, and renews the app state's root identity, which rebuilds the
// whole window in the new accent. Main thread only.
class AccentColorViewModel : public PreferenceOptionModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppState *appState READ appState WRITE setAppState NOTIFY changed)
    // [{rawValue, lightColor, darkColor, isCurrent}], in the order of accentColors.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    static constexpr std::array accentColors{
        AccentColor::blue,  AccentColor::indigo, AccentColor::purple, AccentColor::pink,
        AccentColor::green, AccentColor::yellow, AccentColor::orange, AccentColor::red};

    explicit AccentColorViewModel(QObject *parent = nullptr);

    AppState *appState() const { return m_appState; }
    void setAppState(AppState *appState);

    QVariantList rows() const;
    // The stored raw value, "blue" when none is stored (also one that names no colour).
    QString currentColor() const;

    void selectAccentColor(AccentColor color);
    Q_INVOKABLE void selectAccentColor(const QString &rawValue);

private:
    QPointer<AppState> m_appState;
};
