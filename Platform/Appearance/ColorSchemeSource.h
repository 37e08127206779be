#pragma once

#include "Platform/Appearance/ColorScheme.h"

#include <QObject>
#include <memory>
#include <optional>

namespace Platform::Appearance {

// Where the desktop's light or dark look comes from. A source always has an answer (light until
// it knows better) and tells when the answer changes. Main thread only.
class ColorSchemeSource : public QObject {
    Q_OBJECT

public:
    ~ColorSchemeSource() override;

    ColorScheme colorScheme() const { return m_colorScheme; }

signals:
    void colorSchemeChanged();

protected:
    explicit ColorSchemeSource(ColorScheme colorScheme, QObject *parent = nullptr);

    // Emits colorSchemeChanged() when the scheme differs from the current one.
    void updateColorScheme(ColorScheme colorScheme);

private:
    ColorScheme m_colorScheme;
};

// The environment's override, WHEELWISE_COLOR_SCHEME=light|dark, for tests and screenshots.
// None when it is unset; other text is ignored with a warning.
std::optional<ColorScheme> colorSchemeOverride();

// The source the app follows: a fixed scheme when the environment overrides it; else the
// desktop's appearance setting, read over the session bus without waiting for it; light when
// there is no session bus.
std::unique_ptr<ColorSchemeSource> makeSystemColorSchemeSource();

} // namespace Platform::Appearance
