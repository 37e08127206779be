#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>

class AlertController;
class QQuickItem;

// A question with a confirming and a cancel button, in an alert or an action sheet. The answer
// is whether the confirming button was chosen; the cancel button, a tap beside an action sheet
// and a question that goes away unanswered (dismissed from outside, or the whole interface
// rebuilt) all count as no. Main thread.
struct ConfirmationPrompt {
    QString title{};
    QString message{};
    QString confirmTitle{};
    QString cancelTitle{};
    bool destructive = true;
    bool actionSheet = true;
    // The action sheet's popover points at it, when given.
    QQuickItem *source = nullptr;

    // The question, to be presented by the caller: `answered` runs exactly once, after the
    // alert has gone (or as it is released, unanswered). An empty cancel title is
    // "common_cancel".
    std::unique_ptr<AlertController> makeAlert(std::function<void(bool)> answered) const;
    // Asks over the top-most screen and answers; without a window it answers no at once.
    QCoro::Task<bool> ask() const;
};
