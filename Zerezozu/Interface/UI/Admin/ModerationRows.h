#pragma once

#include "Zerezozu/Domain/Services/AdminZerezozuModels.h"
#include "Zerezozu/Domain/Services/ZerezozuServiceModels.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <optional>
#include <string_view>

class QJSEngine;
class QQmlEngine;

// The capsule of a public decision's state: its text (the raw value, first letter capitalised)
// and the system colour it is drawn in.
struct StateLabelStyle {
    QString text;
    // A system colour name of Look.color(): systemBlue, systemOrange, systemGreen, systemRed,
    // systemGray.
    QString colorName;

    static StateLabelStyle of(ZerezozuState state);
    friend bool operator==(const StateLabelStyle &, const StateLabelStyle &) = default;
};

// Which decisions a moderator's list shows by their block status. The raw values are the texts
// of the filter menu.
enum class BlockedFilter { all, unblocked, blocked };

std::string_view rawValue(BlockedFilter filter);
std::optional<BlockedFilter> blockedFilterFromRawValue(std::string_view rawValue);
std::array<BlockedFilter, 3> allBlockedFilters();

// The filter menu's accessibility value: the state's text ("All states" for none), then
// " · Unblocked" or " · Blocked" unless every block status is shown.
QString moderationFilterSummary(std::optional<ZerezozuState> selectedState,
                                BlockedFilter blockedFilter);
// The menu is drawn in the accent colour while it narrows the list.
bool isModerationFilterActive(std::optional<ZerezozuState> selectedState,
                              BlockedFilter blockedFilter);

// What a row of a moderator's list shows of one decision.
struct AdminZerezozuRowContent {
    // The icon as plain text: empty without one.
    QString icon;
    QString name;
    std::optional<QString> description;
    bool isFeatured = false;
    bool isBlocked = false;
    ZerezozuState state = ZerezozuState::unknown;
    // The block reason for a blocked decision, else the rejection reason, whatever the state.
    std::optional<QString> reasonLine;
    // "3 saves, 1 likes".
    QString countsText;
    // The creation date, abbreviated, with its short time.
    QString createdAtText;

    static AdminZerezozuRowContent of(const AdminZerezozuListItem &item);
    // The keys are the field names; an absent text is an empty one, with hasDescription and
    // hasReasonLine telling them apart.
    QVariantMap toVariantMap() const;
};

// What the moderator's QML components read of these rules.
//     StateLabel { text: ModerationLabels.stateText(state) }
class ModerationLabels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The state filter's choices: "" (all states), then the raw values of the states offered.
    Q_PROPERTY(QStringList stateChoices READ stateChoices CONSTANT)
    // The raw values of BlockedFilter, in case order.
    Q_PROPERTY(QStringList blockedFilters READ blockedFilters CONSTANT)

public:
    explicit ModerationLabels(QObject *parent = nullptr);

    QStringList stateChoices() const;
    QStringList blockedFilters() const;

    // Of a state's raw value (anything else reads as unknown).
    Q_INVOKABLE QString stateText(const QString &state) const;
    Q_INVOKABLE QString stateColorName(const QString &state) const;
    // The state filter's choice text: "All" for "".
    Q_INVOKABLE QString stateChoiceText(const QString &state) const;
    // `state` "" for all states; `blockedFilter` a raw value of BlockedFilter ("All" otherwise).
    Q_INVOKABLE QString filterSummary(const QString &state, const QString &blockedFilter) const;
    Q_INVOKABLE bool isFilterActive(const QString &state, const QString &blockedFilter) const;
};
