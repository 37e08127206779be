#pragma once

#include "Zerezozu/Interface/UI/Common/PreferenceOptionModel.h"
#include "Zerezozu/Interface/UI/Settings/AppIcon.h"

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AlternateIconService;

// The app icon screen: one row per design, the current one (the stored alternate icon name,
// none meaning the primary icon) marked. A choice is applied at once and stored at once, without
// waiting for the icon change to end; its outcome is only logged. Main thread only.
class AppIconViewModel : public PreferenceOptionModel {
    Q_OBJECT
    QML_ELEMENT
    // [{rawValue, previewImage, isCurrent}], in the order of the designs.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit AppIconViewModel(QObject *parent = nullptr);

    QVariantList rows() const;
    // The design whose alternate icon name is stored; none when the stored name is no
    // design's.
    std::optional<AppIcon> currentIcon() const;

    // Also for the icon that is current already.
    void setAppIcon(AppIcon icon);
    Q_INVOKABLE void setAppIcon(const QString &rawValue);

    // Where icons are changed; by default the app's own. Outlives the model.
    void setIconService(AlternateIconService *service) { m_iconService = service; }

private:
    AlternateIconService *m_iconService;
};
