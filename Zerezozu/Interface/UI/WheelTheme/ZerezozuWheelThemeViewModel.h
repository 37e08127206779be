#pragma once

#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelAppearance.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelAppearanceSelection.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelSurface.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

// The theme and palette screen: the catalogue's themes and the built-in palettes, which of
// them is current (from the store's preference, resolved as every wheel resolves it), and the
// picks. A pick of the current theme or palette does nothing; any other sends its event
// ("wheel_theme_select" or "wheel_palette_select" with "theme_id" and "palette_id", the
// resolved ids) and writes only the picked field of the stored preference, so every wheel
// follows at once. Nothing is pending: the screen keeps no choice of its own.
//     ZerezozuWheelThemeViewModel { preferenceStore: sheet.preferenceStore }
// Main thread only.
class ZerezozuWheelThemeViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PreferenceStore *preferenceStore READ preferenceStore WRITE setPreferenceStore NOTIFY
                   changed)
    // [{ id, name }] in catalogue order; the ten palettes in their order.
    Q_PROPERTY(QVariantList themes READ themes CONSTANT)
    Q_PROPERTY(QVariantList palettes READ palettes CONSTANT)
    Q_PROPERTY(QString currentThemeID READ currentThemeID NOTIFY changed)
    Q_PROPERTY(QString currentPaletteID READ currentPaletteID NOTIFY changed)
    // The card picker on system 17 and later; the form before.
    Q_PROPERTY(bool usesCardPicker READ usesCardPicker CONSTANT)

public:
    explicit ZerezozuWheelThemeViewModel(QObject *parent = nullptr);
    ~ZerezozuWheelThemeViewModel() override;

    PreferenceStore *preferenceStore() const { return m_preferenceStore; }
    void setPreferenceStore(PreferenceStore *store);

    QVariantList themes() const;
    QVariantList palettes() const;
    // The appearance of the store's preference; the defaults without a store.
    ZerezozuWheelAppearance currentAppearance() const;
    QString currentThemeID() const;
    QString currentPaletteID() const;
    bool usesCardPicker() const;

    Q_INVOKABLE void selectTheme(const QString &themeID);
    Q_INVOKABLE void selectPalette(const QString &paletteID);

    // The surface of a card: a theme card shows that theme's whole layout in the current
    // palette, a palette card the current theme's wheel in that palette.
    Q_INVOKABLE ZerezozuWheelSurface themeCardSurface(const QString &themeID) const;
    Q_INVOKABLE ZerezozuWheelSurface paletteCardSurface(const QString &paletteID) const;

signals:
    void changed();

private:
    void apply(const ZerezozuWheelAppearanceSelection &selection);

    QPointer<PreferenceStore> m_preferenceStore;
    std::unique_ptr<QObject> m_observation;
};
