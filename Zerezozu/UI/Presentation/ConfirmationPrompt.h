#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class QQuickItem;

// Asks once, in an alert or action sheet over the top-most screen, and answers whether the
// confirming button was chosen; the cancel button, a tap beside an action sheet and an alert
// that goes away unanswered count as no. Without a window it answers no at once. Main thread.
struct ConfirmationPrompt {
    QString title{};
    QString message{};
    QString confirmTitle{};
    QString cancelTitle{};
    bool destructive = true;
    bool actionSheet = true;
    // The action sheet's popover points at it, when given.
    QQuickItem *source = nullptr;

    QCoro::Task<bool> ask() const;
};
