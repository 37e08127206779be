/*
 * Maps system symbol names to icon font ligatures and makes sure the font that draws them is
 * available. glyph() converts a QString name and looks it up through ligature(), a binary search
 * over a constant table whose order is checked at compile time. fontFamily() is independent of the
 * lookup, but text from glyph() shows as an icon only when drawn in that family. The state kept at
 * run time is the cached family name and the single QML instance.
 */
#include "Platform/Appearance/SystemSymbols.h"

#include "Platform/Appearance/AppearanceLog.h"

#include <QFontDatabase>
#include <QJSEngine>
#include <algorithm>
#include <array>

namespace Platform::Appearance {
namespace {

// Sorted by system name, for the binary search in ligature(). Where the icon set has no exact
// counterpart, the nearest icon of the same meaning stands in.
constexpr std::array symbols{
    SystemSymbol{"arrow.down", "arrow_downward"},
    SystemSymbol{"arrow.trianglehead.2.clockwise.rotate.90.circle.fill", "change_circle"},
    SystemSymbol{"arrow.up", "arrow_upward"},
    SystemSymbol{"arrow.up.arrow.down", "swap_vert"},
    SystemSymbol{"bubble", "chat_bubble_outline"},
    SystemSymbol{"checkmark", "check"},
    SystemSymbol{"checkmark.circle.fill", "check_circle"},
    SystemSymbol{"chevron.down", "expand_more"},
    SystemSymbol{"chevron.up", "expand_less"},
    SystemSymbol{"chevron.up.chevron.down", "unfold_more"},
    SystemSymbol{"circle", "radio_button_unchecked"},
    // Adding a copy of a decision.
    SystemSymbol{"circle.badge.plus", "control_point_duplicate"},
    SystemSymbol{"clock.arrow.trianglehead.counterclockwise.rotate.90", "history"},
    SystemSymbol{"doc.text", "description"},
    SystemSymbol{"ellipsis", "more_horiz"},
    SystemSymbol{"ellipsis.circle", "pending"},
    SystemSymbol{"exclamationmark.triangle", "warning_amber"},
    SystemSymbol{"eye.slash", "visibility_off"},
    SystemSymbol{"hand.raised", "pan_tool"},
    SystemSymbol{"hand.raised.fill", "back_hand"},
    SystemSymbol{"hand.raised.slash", "do_not_touch"},
    SystemSymbol{"line.3.horizontal.decrease", "filter_list"},
    SystemSymbol{"link", "link"},
    SystemSymbol{"magnifyingglass", "search"},
    SystemSymbol{"pencil", "edit"},
    SystemSymbol{"percent", "percent"},
    SystemSymbol{"play.fill", "play_arrow"},
    SystemSymbol{"questionmark", "question_mark"},
    // Removing duplicated options: stacked layers, struck out.
    SystemSymbol{"rectangle.on.rectangle.slash", "layers_clear"},
    SystemSymbol{"repeat", "repeat"},
    // Repeats not allowed: every option comes up once.
    SystemSymbol{"repeat.badge.xmark", "repeat_one"},
    SystemSymbol{"shuffle", "shuffle"},
    SystemSymbol{"square.and.arrow.up", "ios_share"},
    SystemSymbol{"star", "star_outline"},
    SystemSymbol{"star.fill", "star"},
    // The icon set has no struck-out star; the hollow one reads as "not featured".
    SystemSymbol{"star.slash", "star_border"},
    SystemSymbol{"tag", "sell"},
    SystemSymbol{"trash", "delete_outline"},
    SystemSymbol{"tray.fill", "inbox"},
    SystemSymbol{"xmark", "close"},
    SystemSymbol{"xmark.circle.fill", "cancel"},
};

// Compares each name with the one before it. The strict comparison also fails on equal neighbours,
// so a repeated name is caught too. A prefix sorts first: "star" comes before "star.fill".
constexpr bool isSortedByName() {
    for (std::size_t i = 1; i < symbols.size(); ++i) {
        if (!(symbols[i - 1].systemName < symbols[i].systemName)) {
            return false;
        }
    }
    return true;
}
static_assert(isSortedByName(), "keep the symbols sorted by system name, without repeats");

QString loadFontFamily() {
    const QString family = QString::fromUtf8(SystemSymbols::defaultFontFamily.data(),
                                             SystemSymbols::defaultFontFamily.size());
    // An installed font is used as it is, without loading the file a second time.
    if (QFontDatabase::hasFamily(family)) {
        return family;
    }
    const QString path =
        QString::fromUtf8(SystemSymbols::fontPath.data(), SystemSymbols::fontPath.size());
    const int id = QFontDatabase::addApplicationFont(path);
    // A failed load gives the id -1, for which Qt returns an empty list, so the check below covers
    // both a missing file and one without usable families.
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        qCWarning(appearanceLog) << "The icon font is missing:" << path;
        // The name is returned even so, and fontFamily() keeps it: the load is not tried again and
        // the warning appears once.
        return family;
    }
    // The file's own family name counts here, even if it differs from defaultFontFamily.
    return families.constFirst();
}

} // namespace

// The span points at static data and stays valid for the whole run.
std::span<const SystemSymbol> SystemSymbols::table() {
    return symbols;
}

std::optional<std::string_view> SystemSymbols::ligature(std::string_view systemName) {
    const auto found = std::lower_bound(
        symbols.begin(), symbols.end(), systemName,
        [](const SystemSymbol &symbol, std::string_view name) { return symbol.systemName < name; });
    // lower_bound() returns the first name not less than the one sought, which need not be equal.
    // "star.s" lands on "star.slash" and must be turned away; a name after "xmark.circle.fill"
    // lands on the end, which must not be read.
    if (found == symbols.end() || found->systemName != systemName) {
        return std::nullopt;
    }
    return found->ligature;
}

QString SystemSymbols::fontFamily() {
    // Loaded once; later calls only read it.
    static const QString family = loadFontFamily();
    return family;
}

QString SystemSymbols::glyph(const QString &systemName) {
    // The view passed to ligature() points into this array, so it needs a name of its own that
    // outlives the lookup.
    const QByteArray name = systemName.toUtf8();
    const std::optional<std::string_view> found =
        ligature(std::string_view(name.constData(), static_cast<std::size_t>(name.size())));
    if (!found) {
        qCWarning(appearanceLog) << "No icon for the system symbol" << systemName;
        return {};
    }
    // The ligatures in the table are plain ASCII, so Latin-1 converts them unchanged: "xmark"
    // gives "close".
    return QString::fromLatin1(found->data(), static_cast<qsizetype>(found->size()));
}

SystemSymbols *SystemSymbols::create(QQmlEngine *, QJSEngine *) {
    // One instance for every engine, owned here: the engines must not delete it.
    static SystemSymbols instance;
    QJSEngine::setObjectOwnership(&instance, QJSEngine::CppOwnership);
    return &instance;
}

} // namespace Platform::Appearance
