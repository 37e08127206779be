#pragma once

#include "Zerezozu/Interface/UI/Presentation/AlertAction.h"
#include "Zerezozu/Interface/UI/Presentation/PopoverPresentation.h"
#include "Zerezozu/Interface/UI/Presentation/PresentedScreen.h"

#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <vector>

// A screen that asks or tells something and offers buttons: a centred alert, or an action
// sheet (which slides up from the bottom on phones and is a popover on tablets).
// Tapping a button dismisses it, then runs that button's handler.
class AlertController : public PresentedScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Alerts are made in C++.")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(AlertStyle preferredStyle READ preferredStyle CONSTANT)
    // The buttons in the order they are drawn, each a map with "title", "style" ("default",
    // "cancel" or "destructive") and "index" (its place in `actions()`, for `triggerAction`).
    // An alert draws `alertActions`, side by side when there are two, else one under the
    // other; an action sheet draws `sheetActions` in its group and `cancelAction` apart below
    // it (a popover leaves the cancel button out).
    Q_PROPERTY(QVariantList alertActions READ alertActionList NOTIFY actionsChanged)
    Q_PROPERTY(QVariantList sheetActions READ sheetActionList NOTIFY actionsChanged)
    // The cancel button; without one, an index of -1 and an empty title.
    Q_PROPERTY(QVariantMap cancelAction READ cancelActionMap NOTIFY actionsChanged)
    Q_PROPERTY(PopoverPresentation *popover READ popoverPresentation CONSTANT)

public:
    enum class AlertStyle { Alert, ActionSheet };
    Q_ENUM(AlertStyle)

    // An empty title or message is left out.
    AlertController(QString title, QString message, AlertStyle style = AlertStyle::Alert);
    ~AlertController() override;

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    AlertStyle preferredStyle() const { return m_preferredStyle; }

    void addAction(AlertAction action);
    const std::vector<AlertAction> &actions() const { return m_actions; }

    // Where each button goes, by its index in `actions()`. An alert puts the cancel button
    // first when two buttons share a row, and last when they stack; an action sheet draws it
    // apart. Only the first cancel button is drawn.
    struct ButtonOrder {
        std::vector<int> alert;
        std::vector<int> sheet;
        int cancel = -1;

        bool operator==(const ButtonOrder &) const = default;
    };
    static ButtonOrder buttonOrder(const std::vector<AlertAction::Style> &styles);
    ButtonOrder buttonOrder() const;

    QVariantList alertActionList() const;
    QVariantList sheetActionList() const;
    QVariantMap cancelActionMap() const;

    bool isAlert() const override { return true; }
    // Action sheets are popovers on tablets; on phones, and for alerts, there is none.
    PopoverPresentation *popoverPresentation() override;

    // The user tapped the button at `index`: dismisses the alert, and runs the button's
    // handler once it has gone.
    Q_INVOKABLE void triggerAction(int index);

    // The user pressed Escape: the cancel button answers; an alert of one button answers with
    // it; an action sheet without a cancel button closes unanswered (its buttons are offers,
    // none of which must be taken). An alert of several buttons and no cancel stays: it needs
    // an answer.
    Q_INVOKABLE void escape();

signals:
    void actionsChanged();

protected:
    // Tapping beside an action sheet chooses its cancel button, if it has one (a popover
    // closes even without one); an alert ignores taps beside it.
    void handleInteractiveDismissal() override;

private:
    QVariantMap actionMap(int index) const;
    QVariantList actionMaps(const std::vector<int> &indices) const;

    QString m_title;
    QString m_message;
    AlertStyle m_preferredStyle;
    std::vector<AlertAction> m_actions;
    std::unique_ptr<PopoverPresentation> m_popover;
    bool m_triggered = false;
};
