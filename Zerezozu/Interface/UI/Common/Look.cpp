/*
 * Resolves colours and the glass flag for QML from one process-wide object. Colours are worked out
 * on each read from the scheme in force, so a change of scheme needs no recalculation here, only
 * the changed() signal that makes bindings read again. The setters store an input and then emit
 * that signal, and the desktop source's own signal is forwarded to it. The glass flag is the one
 * cached result; it is taken at construction and renewed by refresh().
 */
#include "Zerezozu/Interface/UI/Common/Look.h"

#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Domain/Extensions/Color+Utils.h"

#include <QQmlEngine>
#include <array>
#include <utility>

using Platform::Appearance::ColorScheme;
using Platform::Appearance::SystemColor;
using Platform::Appearance::UserInterfaceStyle;

namespace {

// The version from which the shared controls take the glass look.
constexpr int glassMajorVersion = 26;

// Pairs a name with its colour. The name is a UTF-16 literal, so it compares with a QString
// without conversion and the table can be constexpr.
struct SystemColorName {
    const char16_t *name;
    SystemColor color;
};

// The names that color() accepts. A system colour without an entry here cannot be reached by name
// from QML, even if the enum has it.
constexpr std::array systemColorNames{
    SystemColorName{u"label", SystemColor::label},
    SystemColorName{u"secondaryLabel", SystemColor::secondaryLabel},
    SystemColorName{u"tertiaryLabel", SystemColor::tertiaryLabel},
    SystemColorName{u"quaternaryLabel", SystemColor::quaternaryLabel},
    SystemColorName{u"placeholderText", SystemColor::placeholderText},
    SystemColorName{u"separator", SystemColor::separator},
    SystemColorName{u"opaqueSeparator", SystemColor::opaqueSeparator},
    SystemColorName{u"link", SystemColor::link},
    SystemColorName{u"systemBackground", SystemColor::systemBackground},
    SystemColorName{u"secondarySystemBackground", SystemColor::secondarySystemBackground},
    SystemColorName{u"tertiarySystemBackground", SystemColor::tertiarySystemBackground},
    SystemColorName{u"systemGroupedBackground", SystemColor::systemGroupedBackground},
    SystemColorName{u"secondarySystemGroupedBackground",
                    SystemColor::secondarySystemGroupedBackground},
    SystemColorName{u"tertiarySystemGroupedBackground",
                    SystemColor::tertiarySystemGroupedBackground},
    SystemColorName{u"systemFill", SystemColor::systemFill},
    SystemColorName{u"secondarySystemFill", SystemColor::secondarySystemFill},
    SystemColorName{u"tertiarySystemFill", SystemColor::tertiarySystemFill},
    SystemColorName{u"quaternarySystemFill", SystemColor::quaternarySystemFill},
    SystemColorName{u"systemBlue", SystemColor::systemBlue},
    SystemColorName{u"systemRed", SystemColor::systemRed},
    SystemColorName{u"systemGreen", SystemColor::systemGreen},
    SystemColorName{u"systemOrange", SystemColor::systemOrange},
    SystemColorName{u"systemYellow", SystemColor::systemYellow},
    SystemColorName{u"systemPink", SystemColor::systemPink},
    SystemColorName{u"systemPurple", SystemColor::systemPurple},
    SystemColorName{u"systemIndigo", SystemColor::systemIndigo},
    SystemColorName{u"systemTeal", SystemColor::systemTeal},
    SystemColorName{u"systemMint", SystemColor::systemMint},
    SystemColorName{u"systemCyan", SystemColor::systemCyan},
    SystemColorName{u"systemBrown", SystemColor::systemBrown},
    SystemColorName{u"systemGray", SystemColor::systemGray},
    SystemColorName{u"systemGray2", SystemColor::systemGray2},
    SystemColorName{u"systemGray3", SystemColor::systemGray3},
    SystemColorName{u"systemGray4", SystemColor::systemGray4},
    SystemColorName{u"systemGray5", SystemColor::systemGray5},
    SystemColorName{u"systemGray6", SystemColor::systemGray6},
};

} // namespace

Look::Look()
    : m_glass(Platform::PlatformInfo::isAtLeast(glassMajorVersion)) {
    // Null selects the system's source, so the desktop's scheme is followed from the start.
    setColorSchemeSource(nullptr);
}

Look::~Look() = default;

Look &Look::shared() {
    // Never released: bindings may read it until the very end of the program.
    static Look *const look = new Look();
    return *look;
}

Look *Look::create(QQmlEngine *, QJSEngine *) {
    Look *const look = &shared();
    // A QML engine takes ownership of what a singleton's factory returns. Without this call it
    // would delete the shared object on its own destruction and leave shared() with a dangling
    // pointer.
    QQmlEngine::setObjectOwnership(look, QQmlEngine::CppOwnership);
    return look;
}

// The first input that decides wins. With no override, a dark style on a light desktop gives dark;
// with an override of light, the same state gives light.
ColorScheme Look::colorScheme() const {
    if (m_override) {
        return *m_override;
    }
    switch (m_style) {
    case UserInterfaceStyle::light:
        return ColorScheme::light;
    case UserInterfaceStyle::dark:
        return ColorScheme::dark;
    // Leaves the switch so that the desktop's scheme decides below.
    case UserInterfaceStyle::unspecified:
        break;
    }
    return m_source ? m_source->colorScheme() : ColorScheme::light;
}

// Asked for anew on each read, which is why refresh() only has to emit for a new accent colour to
// show.
QColor Look::accent() const {
    return Color::accent(colorScheme());
}

QColor Look::systemColor(SystemColor color) const {
    // The namespace must be spelled out: inside the class the bare name finds this one-argument
    // member instead of the free function.
    return Platform::Appearance::systemColor(color, colorScheme());
}

// This getter and the ones down to systemGray each bind one property to one system colour. They
// share systemColor(), so they all follow the same scheme.
QColor Look::label() const {
    return systemColor(SystemColor::label);
}
QColor Look::secondaryLabel() const {
    return systemColor(SystemColor::secondaryLabel);
}
QColor Look::tertiaryLabel() const {
    return systemColor(SystemColor::tertiaryLabel);
}
QColor Look::placeholderText() const {
    return systemColor(SystemColor::placeholderText);
}
QColor Look::separator() const {
    return systemColor(SystemColor::separator);
}
QColor Look::systemBackground() const {
    return systemColor(SystemColor::systemBackground);
}
QColor Look::secondarySystemBackground() const {
    return systemColor(SystemColor::secondarySystemBackground);
}
QColor Look::tertiarySystemBackground() const {
    return systemColor(SystemColor::tertiarySystemBackground);
}
QColor Look::systemGroupedBackground() const {
    return systemColor(SystemColor::systemGroupedBackground);
}
QColor Look::secondarySystemGroupedBackground() const {
    return systemColor(SystemColor::secondarySystemGroupedBackground);
}
QColor Look::tertiarySystemFill() const {
    return systemColor(SystemColor::tertiarySystemFill);
}
QColor Look::secondarySystemFill() const {
    return systemColor(SystemColor::secondarySystemFill);
}
QColor Look::systemFill() const {
    return systemColor(SystemColor::systemFill);
}
QColor Look::systemGray4() const {
    return systemColor(SystemColor::systemGray4);
}
QColor Look::systemGray5() const {
    return systemColor(SystemColor::systemGray5);
}
QColor Look::systemBlue() const {
    return systemColor(SystemColor::systemBlue);
}
QColor Look::systemRed() const {
    return systemColor(SystemColor::systemRed);
}
QColor Look::systemGreen() const {
    return systemColor(SystemColor::systemGreen);
}
QColor Look::systemGray() const {
    return systemColor(SystemColor::systemGray);
}

// An alpha of 214 out of 255 is about 84 % opaque, the same in both schemes.
QColor Look::thinMaterial() const {
    // Without a blur behind it the material must stay fairly opaque to keep labels readable.
    return dark() ? QColor(58, 58, 60, 214) : QColor(252, 252, 253, 214);
}

QColor Look::hairline() const {
    QColor color = label();
    // Replaces the label colour's own alpha instead of multiplying it, so the border is 8 % opaque
    // whatever the label's opacity.
    color.setAlphaF(0.08f);
    return color;
}

QColor Look::alertBackground() const {
    return dark() ? QColor(37, 37, 39) : QColor(247, 247, 247);
}

QColor Look::keyboardAccessoryBackground() const {
    return UIColor::keyboardAccessoryBackground(colorScheme());
}

// A linear search with an exact, case-sensitive match: "systemRed" is found, "systemred" gives an
// invalid colour.
QColor Look::color(const QString &systemColorName) const {
    for (const SystemColorName &entry : systemColorNames) {
        if (systemColorName == QStringView(entry.name)) {
            return systemColor(entry.color);
        }
    }
    return {};
}

bool Look::isAtLeast(int major, int minor) {
    return Platform::PlatformInfo::isAtLeast(major, minor);
}

// Emits even when the value is unchanged, so each call makes the bindings read again.
void Look::setColorSchemeOverride(std::optional<ColorScheme> colorScheme) {
    m_override = colorScheme;
    emit changed();
}

// A name that yields no scheme lifts the override, because the parsed result goes to the setter as
// it is.
void Look::overrideColorScheme(const QString &colorSchemeName) {
    setColorSchemeOverride(
        Platform::Appearance::colorSchemeFromName(colorSchemeName.toStdString()));
}

void Look::setUserInterfaceStyle(UserInterfaceStyle style) {
    m_style = style;
    emit changed();
}

void Look::setColorSchemeSource(std::unique_ptr<Platform::Appearance::ColorSchemeSource> source) {
    // The assignment destroys the previous source, and Qt drops that object's connection with it.
    // Connecting must therefore come afterwards, to the new object.
    m_source = source ? std::move(source) : Platform::Appearance::makeSystemColorSchemeSource();
    connect(m_source.get(), &Platform::Appearance::ColorSchemeSource::colorSchemeChanged, this,
            &Look::changed);
    // The new source may report another scheme than the old one without sending a signal of its
    // own.
    emit changed();
}

void Look::refresh() {
    // Must precede the signal, since bindings read the flag while it is being emitted.
    m_glass = Platform::PlatformInfo::isAtLeast(glassMajorVersion);
    emit changed();
}
