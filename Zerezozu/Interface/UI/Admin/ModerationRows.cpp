/*
 * Turns moderation states, block filters and list items into the texts, colour names and maps a
 * moderator's list shows. Texts coming from QML are first parsed into enum values by the helpers
 * below, each with its own fallback for a text it does not recognise. The typed free functions
 * then do the work, and the ModerationLabels methods are thin wrappers that parse, delegate and
 * convert back to Qt strings. Nothing here keeps state between calls, so they may be made in any
 * order.
 */
#include "Zerezozu/Interface/UI/Admin/ModerationRows.h"

#include "Zerezozu/Domain/Services/RawValueTable.h"
#include "Zerezozu/Interface/UI/Admin/ModerationReasons.h"
#include "Zerezozu/Interface/UI/Admin/OptionalText.h"
#include "Zerezozu/Interface/UI/Presentation/UIHelper.h"

namespace {

// This one table pairs each case with its text. Parsing, printing and listing the filter all read
// it, so they cannot disagree. Another case needs a larger size here and in the return type of
// allBlockedFilters().
constexpr RawValueTable<BlockedFilter, 3> blockedFilters({{
    {BlockedFilter::all, "All"},
    {BlockedFilter::unblocked, "Unblocked"},
    {BlockedFilter::blocked, "Blocked"},
}});

// The states the filter offers: every one but unknown.
constexpr std::array offeredStates{ZerezozuState::shared, ZerezozuState::pending,
                                   ZerezozuState::published, ZerezozuState::rejected};

// The view's own size is passed on, so the text needs no terminating zero. Each byte becomes one
// character, which suits raw values in plain ASCII but not UTF-8 text.
QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// A text that names no state becomes unknown, so the labels built on it read "Unknown" in
// systemGray rather than failing.
ZerezozuState stateOf(const QString &rawValue) {
    return stateFromRawValue(rawValue.toStdString()).value_or(ZerezozuState::unknown);
}

// Keeps "no state chosen" apart from "state not recognised": an empty text gives nullopt, which
// does not filter, while an unrecognised one gives unknown, which counts as a selection.
std::optional<ZerezozuState> selectedStateOf(const QString &rawValue) {
    if (rawValue.isEmpty()) {
        return std::nullopt;
    }
    return stateOf(rawValue);
}

// Falls back to all, so an unrecognised text does not narrow the list by block status.
BlockedFilter blockedFilterOf(const QString &rawValue) {
    return blockedFilterFromRawValue(rawValue.toStdString()).value_or(BlockedFilter::all);
}

} // namespace

StateLabelStyle StateLabelStyle::of(ZerezozuState state) {
    switch (state) {
    case ZerezozuState::shared:
        return {QStringLiteral("Shared"), QStringLiteral("systemBlue")};
    case ZerezozuState::pending:
        return {QStringLiteral("Pending"), QStringLiteral("systemOrange")};
    case ZerezozuState::published:
        return {QStringLiteral("Published"), QStringLiteral("systemGreen")};
    case ZerezozuState::rejected:
        return {QStringLiteral("Rejected"), QStringLiteral("systemRed")};
    // With no default label the compiler can warn when a new state lacks a case. Unknown leaves
    // the switch and shares the last return with any value outside the enum.
    case ZerezozuState::unknown:
        break;
    }
    return {QStringLiteral("Unknown"), QStringLiteral("systemGray")};
}

std::string_view rawValue(BlockedFilter filter) {
    return blockedFilters.rawValue(filter);
}

std::optional<BlockedFilter> blockedFilterFromRawValue(std::string_view rawValue) {
    return blockedFilters.fromRawValue(rawValue);
}

std::array<BlockedFilter, 3> allBlockedFilters() {
    return blockedFilters.allCases();
}

QString moderationFilterSummary(std::optional<ZerezozuState> selectedState,
                                BlockedFilter blockedFilter) {
    // The moderator's texts are their own English keys.
    QString summary =
        selectedState ? StateLabelStyle::of(*selectedState).text : qtTrId("All states");
    // The block status is added only when it narrows the list: published with blocked gives
    // "Published · Blocked", published with all gives just "Published".
    if (blockedFilter != BlockedFilter::all) {
        // qtTrId takes a zero-terminated pointer and does not see the view's length, so the
        // table's texts must stay whole string literals.
        summary += QStringLiteral(" \u00B7 ") + qtTrId(rawValue(blockedFilter).data());
    }
    return summary;
}

bool isModerationFilterActive(std::optional<ZerezozuState> selectedState,
                              BlockedFilter blockedFilter) {
    return selectedState.has_value() || blockedFilter != BlockedFilter::all;
}

AdminZerezozuRowContent AdminZerezozuRowContent::of(const AdminZerezozuListItem &item) {
    AdminZerezozuRowContent row;
    row.icon = QString::fromStdString(item.icon.value_or(std::string()));
    row.name = QString::fromStdString(item.name);
    row.description = fromUtf8(item.description);
    row.isFeatured = item.isFeatured;
    row.isBlocked = item.isBlocked();
    row.state = item.state;
    // Only one reason fits on a row, so a blocked decision that was also rejected shows its block
    // reason alone. The detail screen lists both.
    row.reasonLine = row.isBlocked ? reasonSummary(blockReasonText(item.blockReasonCode),
                                                   fromUtf8(item.blockReasonDetail))
                                   : reasonSummary(rejectReasonText(item.rejectionReasonCode),
                                                   fromUtf8(item.rejectionReasonDetail));
    row.countsText = QString::number(item.saveCount) + QStringLiteral(" saves, ") +
                     QString::number(item.likeCount) + QStringLiteral(" likes");
    row.createdAtText = UIHelper::dateTimeText(item.createdAt);
    return row;
}

// QML receives plain values: an optional is split into a text and a flag, and the state travels as
// its raw value, which stateText() and stateColorName() accept back.
QVariantMap AdminZerezozuRowContent::toVariantMap() const {
    return {
        {QStringLiteral("icon"), icon},
        {QStringLiteral("name"), name},
        {QStringLiteral("description"), description.value_or(QString())},
        {QStringLiteral("hasDescription"), description.has_value()},
        {QStringLiteral("isFeatured"), isFeatured},
        {QStringLiteral("isBlocked"), isBlocked},
        {QStringLiteral("state"), latin1(rawValue(state))},
        {QStringLiteral("reasonLine"), reasonLine.value_or(QString())},
        {QStringLiteral("hasReasonLine"), reasonLine.has_value()},
        {QStringLiteral("countsText"), countsText},
        {QStringLiteral("createdAtText"), createdAtText},
    };
}

ModerationLabels::ModerationLabels(QObject *parent)
    : QObject(parent) {}

QStringList ModerationLabels::stateChoices() const {
    // The first entry is the empty text that selectedStateOf() reads as no selection and
    // stateChoiceText() shows as "All". With the four offered states the list has five entries.
    QStringList choices{QString()};
    for (const ZerezozuState state : offeredStates) {
        choices.append(latin1(rawValue(state)));
    }
    return choices;
}

QStringList ModerationLabels::blockedFilters() const {
    QStringList filters;
    // Inside this method the name blockedFilters means the method itself and hides the table, so
    // the cases are fetched through the free function.
    for (const BlockedFilter filter : allBlockedFilters()) {
        filters.append(latin1(rawValue(filter)));
    }
    return filters;
}

QString ModerationLabels::stateText(const QString &state) const {
    return StateLabelStyle::of(stateOf(state)).text;
}

QString ModerationLabels::stateColorName(const QString &state) const {
    return StateLabelStyle::of(stateOf(state)).colorName;
}

QString ModerationLabels::stateChoiceText(const QString &state) const {
    // The empty choice has to be caught before stateText(), which would parse it as a state.
    return state.isEmpty() ? qtTrId("All") : stateText(state);
}

// Parses its arguments exactly as isFilterActive() does, so the text and the highlight agree.
// Without a translation, an empty state with "Blocked" gives "All states · Blocked".
QString ModerationLabels::filterSummary(const QString &state, const QString &blockedFilter) const {
    return moderationFilterSummary(selectedStateOf(state), blockedFilterOf(blockedFilter));
}

bool ModerationLabels::isFilterActive(const QString &state, const QString &blockedFilter) const {
    return isModerationFilterActive(selectedStateOf(state), blockedFilterOf(blockedFilter));
}
