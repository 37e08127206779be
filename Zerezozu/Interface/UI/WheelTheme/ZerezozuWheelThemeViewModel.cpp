/*
 * Connects the theme and palette screen to the preference store. Reads resolve the store's
 * preference afresh each time, so no selection is cached here. A pick becomes a selection, is
 * logged, and is written back to the store; the screen then refreshes when the store reports the
 * change through changed().
 */
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelThemeViewModel.h"

#include "Platform/Analytics/Analytics.h"
#include "Platform/PlatformInfo/PlatformInfo.h"

ZerezozuWheelThemeViewModel::ZerezozuWheelThemeViewModel(QObject *parent)
    : QObject(parent) {}

ZerezozuWheelThemeViewModel::~ZerezozuWheelThemeViewModel() = default;

void ZerezozuWheelThemeViewModel::setPreferenceStore(PreferenceStore *store) {
    if (store == m_preferenceStore) {
        return;
    }
    m_preferenceStore = store;
    // Replacing the observer destroys the old one, and with it the connection to the previous
    // store. Without this, a store that was swapped out would still trigger changed(). The
    // observer is also a member, so the lambda's this can't outlive the view model.
    m_observation = std::make_unique<QObject>();
    if (store) {
        connect(store, &PreferenceStore::preferenceChanged, m_observation.get(),
                [this] { emit changed(); });
    }
    // Emitted for a null store too, since the current ids then fall back to those of a default
    // preference.
    emit changed();
}

QVariantList ZerezozuWheelThemeViewModel::themes() const {
    QVariantList result;
    for (const ZerezozuWheelTheme &theme : ZerezozuWheelTheme::all()) {
        // The ids and names are converted from std::string because QML reads them as properties of
        // a plain map.
        result.append(QVariantMap{{QStringLiteral("id"), QString::fromStdString(theme.id)},
                                  {QStringLiteral("name"), QString::fromStdString(theme.name)}});
    }
    return result;
}

QVariantList ZerezozuWheelThemeViewModel::palettes() const {
    QVariantList result;
    for (const SpinWheel::WheelPalette &palette : SpinWheel::WheelPalette::all()) {
        result.append(
            QVariantMap{{QStringLiteral("id"), QString::fromStdString(palette.id())},
                        {QStringLiteral("name"), QString::fromStdString(palette.name())}});
    }
    return result;
}

ZerezozuWheelAppearance ZerezozuWheelThemeViewModel::currentAppearance() const {
    // The store is held by a QPointer, so one that has been destroyed reads as null and gives the
    // default preference here.
    return ZerezozuWheelAppearance(m_preferenceStore ? m_preferenceStore->preference()
                                                     : Preference());
}

QString ZerezozuWheelThemeViewModel::currentThemeID() const {
    return QString::fromStdString(currentAppearance().theme.id);
}

QString ZerezozuWheelThemeViewModel::currentPaletteID() const {
    return QString::fromStdString(currentAppearance().palette.id());
}

bool ZerezozuWheelThemeViewModel::usesCardPicker() const {
    return Platform::PlatformInfo::isAtLeast(17);
}

void ZerezozuWheelThemeViewModel::selectTheme(const QString &themeID) {
    // The selection is built against the current appearance. When it comes back empty, nothing is
    // logged and nothing is written.
    if (const auto selection =
            ZerezozuWheelAppearanceSelection::theme(themeID.toStdString(), currentAppearance())) {
        apply(*selection);
    }
}

void ZerezozuWheelThemeViewModel::selectPalette(const QString &paletteID) {
    if (const auto selection = ZerezozuWheelAppearanceSelection::palette(paletteID.toStdString(),
                                                                         currentAppearance())) {
        apply(*selection);
    }
}

// Logs first, then stores. The event is sent even without a store, in which case the pick has no
// lasting effect. No signal is emitted from here: the screen depends on the store's
// preferenceChanged.
void ZerezozuWheelThemeViewModel::apply(const ZerezozuWheelAppearanceSelection &selection) {
    Platform::Analytics::logEvent(selection.eventName(),
                                  {{"theme_id", selection.appearance.theme.id},
                                   {"palette_id", selection.appearance.palette.id()}});
    if (m_preferenceStore) {
        // The selection is applied to storedPreference(), not to the preference() that
        // currentAppearance() resolves, so resolved values are not written back in place of the
        // stored ones.
        m_preferenceStore->setStoredPreference(
            selection.applied(m_preferenceStore->storedPreference()));
    }
}

ZerezozuWheelSurface ZerezozuWheelThemeViewModel::themeCardSurface(const QString &themeID) const {
    // Only the theme varies between theme cards; the palette is read at the time of the call, so
    // QML must ask again after changed() to follow a new palette.
    return ZerezozuWheelSurface::catalogPreview(ZerezozuWheelTheme::theme(themeID.toStdString()),
                                                currentAppearance().palette,
                                                ZerezozuWheelCatalogPreviewFocus::theme);
}

ZerezozuWheelSurface
ZerezozuWheelThemeViewModel::paletteCardSurface(const QString &paletteID) const {
    return ZerezozuWheelSurface::catalogPreview(
        currentAppearance().theme,
        SpinWheel::WheelPalette::palette(paletteID.toStdString())
            .value_or(SpinWheel::WheelPalette::defaultPalette()),
        ZerezozuWheelCatalogPreviewFocus::palette);
}
