#pragma once

#include "Zerezozu/Interface/UI/Admin/ModerationReasons.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The state of the reason sheet: the action it was opened for, the reason picked (none at
// first) and the typed text (empty at first). Confirming hands the selection on once; the sheet
// then closes. Main thread.
class ReasonSelectionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "reject" or "block"; anything else reads as reject.
    Q_PROPERTY(QString action READ action WRITE setAction NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString confirmTitle READ confirmTitle NOTIFY changed)
    Q_PROPERTY(QString footer READ footer NOTIFY changed)
    // One entry per reason, in table order: {id, title, requiresCustomText, selected}.
    Q_PROPERTY(QVariantList options READ options NOTIFY changed)
    Q_PROPERTY(QString selectedReasonID READ selectedReasonID WRITE select NOTIFY changed)
    Q_PROPERTY(bool hasSelectedOption READ hasSelectedOption NOTIFY changed)
    Q_PROPERTY(QString customReason READ customReason WRITE setCustomReason NOTIFY changed)
    // The counted length of the text as typed, then " / 1000".
    Q_PROPERTY(QString counterText READ counterText NOTIFY changed)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY changed)

public:
    explicit ReasonSelectionModel(QObject *parent = nullptr);

    ZerezozuModerationAction moderationAction() const { return m_action; }
    QString action() const;
    void setAction(const QString &action);
    QString title() const;
    QString confirmTitle() const;
    QString footer() const;
    QVariantList options() const;
    QString selectedReasonID() const;
    // Picks a reason; there is no way back to none.
    void select(const QString &reasonID);
    bool hasSelectedOption() const;
    QString customReason() const { return m_customReason; }
    void setCustomReason(const QString &text);
    QString counterText() const;
    bool canConfirm() const { return selection().has_value(); }

    std::optional<ZerezozuModerationSelection> selection() const;

    // Hands the selection on through confirmed(), when there is one.
    Q_INVOKABLE void confirm();

signals:
    void changed();
    // The selection confirmed: the action's raw value, the reason's code and the detail (empty
    // when there is none).
    void confirmed(const QString &action, const QString &reasonCode, const QString &detail);

private:
    ZerezozuModerationAction m_action = ZerezozuModerationAction::reject;
    std::optional<std::string> m_selectedReasonID;
    QString m_customReason;
};
