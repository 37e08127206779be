/*
 * Keeps what a moderator has chosen on a reason sheet and turns it into a confirmed() signal. The
 * action decides the wording and the list of reasons, while the picked id and the typed text are
 * held apart from it. selection() puts the three together through moderationSelection(), so
 * whether confirming is possible is worked out afresh instead of being stored. The setters emit
 * changed() only when a value really differs, which keeps a two-way binding from looping.
 */
#include "Zerezozu/Interface/UI/Admin/ReasonSelectionModel.h"

#include <QVariantMap>

ReasonSelectionModel::ReasonSelectionModel(QObject *parent)
    : QObject(parent) {}

QString ReasonSelectionModel::action() const {
    // The size goes along with the pointer, so the conversion does not rely on a terminating null.
    return QString::fromLatin1(rawValue(m_action).data(), qsizetype(rawValue(m_action).size()));
}

void ReasonSelectionModel::setAction(const QString &action) {
    const ZerezozuModerationAction read = moderationActionFromRawValue(action.toStdString())
                                              .value_or(ZerezozuModerationAction::reject);
    // Compared after parsing, so an unknown text set while the action is already reject emits
    // nothing.
    if (read == m_action) {
        return;
    }
    // The picked reason and the typed text stay as they are when the action changes.
    m_action = read;
    emit changed();
}

QString ReasonSelectionModel::title() const {
    // The moderator's texts are their own keys; the table gives these two, which name the
    // record rather than what a person calls it, the words a person reads.
    if (m_action == ZerezozuModerationAction::reject) {
        //% "Reject Decision"
        return qtTrId("Reject Zerezozu");
    }
    //% "Block Decision"
    return qtTrId("Block Zerezozu");
}

QString ReasonSelectionModel::confirmTitle() const {
    return m_action == ZerezozuModerationAction::reject ? qtTrId("Reject") : qtTrId("Block");
}

QString ReasonSelectionModel::footer() const {
    return m_action == ZerezozuModerationAction::reject
               ? qtTrId("The wheel remains accessible by code but will not appear in the Wheel "
                        "Gallery.")
               : qtTrId(
                     "The wheel will no longer be publicly accessible, including by wheel code.");
}

QVariantList ReasonSelectionModel::options() const {
    QVariantList list;
    for (const ZerezozuModerationReasonOption &option :
         ZerezozuModerationReasonOption::options(m_action)) {
        list.append(QVariantMap{
            {QStringLiteral("id"), QString::fromStdString(option.id)},
            {QStringLiteral("title"), qtTrId(option.localizedDescription.c_str())},
            {QStringLiteral("requiresCustomText"), option.requiresCustomText},
            {QStringLiteral("selected"), m_selectedReasonID == option.id},
        });
    }
    return list;
}

QString ReasonSelectionModel::selectedReasonID() const {
    return m_selectedReasonID ? QString::fromStdString(*m_selectedReasonID) : QString();
}

void ReasonSelectionModel::select(const QString &reasonID) {
    const std::string id = reasonID.toStdString();
    // The first pick always passes this test, even with an empty id. The id is stored without a
    // lookup in the list.
    if (m_selectedReasonID == id) {
        return;
    }
    m_selectedReasonID = id;
    emit changed();
}

bool ReasonSelectionModel::hasSelectedOption() const {
    // Searches the current action's reasons, so an id picked under the other action counts only if
    // this list has it too.
    for (const ZerezozuModerationReasonOption &option :
         ZerezozuModerationReasonOption::options(m_action)) {
        if (m_selectedReasonID == option.id) {
            return true;
        }
    }
    return false;
}

void ReasonSelectionModel::setCustomReason(const QString &text) {
    if (text == m_customReason) {
        return;
    }
    m_customReason = text;
    emit changed();
}

QString ReasonSelectionModel::counterText() const {
    // Counts with visibleLength() rather than QString::size(), which would count UTF-16 units. The
    // text is not cut at the maximum, so the first number can exceed the second.
    return QString::number(visibleLength(m_customReason.toStdString())) + QStringLiteral(" / ") +
           QString::number(maximumReasonDetailLength);
}

std::optional<ZerezozuModerationSelection> ReasonSelectionModel::selection() const {
    return moderationSelection(m_action, m_selectedReasonID, m_customReason.toStdString());
}

void ReasonSelectionModel::confirm() {
    // Asked again here because QML can call confirm() whatever canConfirm says.
    const std::optional<ZerezozuModerationSelection> chosen = selection();
    if (!chosen) {
        return;
    }
    emit confirmed(action(), QString::fromStdString(chosen->reasonCode),
                   QString::fromStdString(chosen->detail.value_or(std::string())));
}
