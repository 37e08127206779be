/*
 * Turns the callbacks of an alert into one awaited yes or no. ask() builds the alert, gives each
 * way out its own copy of the continuation, presents the alert and suspends until one of them
 * resumes it. Ownership of the alert passes to present(), so it is not touched afterwards.
 */
#include "Zerezozu/UI/Presentation/ConfirmationPrompt.h"

#include "Zerezozu/Services/Login/OneShotContinuation.h"
#include "Zerezozu/UI/Presentation/AlertController.h"
#include "Zerezozu/UI/Presentation/PresentationHost.h"
#include "Zerezozu/UI/Presentation/UIHelper.h"

#include <QPointer>
#include <memory>

QCoro::Task<bool> ConfirmationPrompt::ask() const {
    if (PresentationHost::hosts().isEmpty()) {
        co_return false;
    }
    OneShotContinuation<bool> answer;
    // The prompt's members are read before the coroutine suspends, and the handlers capture only
    // the continuation, not the prompt.
    auto alert =
        std::make_unique<AlertController>(title, message,
                                          actionSheet ? AlertController::AlertStyle::ActionSheet
                                                      : AlertController::AlertStyle::Alert);
    alert->addAction(AlertAction{.title = confirmTitle,
                                 .style = destructive ? AlertAction::Style::Destructive
                                                      : AlertAction::Style::Default,
                                 .handler = [answer]() mutable { answer.resume(true); }});
    alert->addAction(AlertAction{.title = cancelTitle,
                                 .style = AlertAction::Style::Cancel,
                                 .handler = [answer]() mutable { answer.resume(false); }});
    // Gone without an answer (never shown, or the whole interface was rebuilt): no.
    QObject::connect(alert.get(), &PresentedScreen::releasing,
                     [answer]() mutable { answer.resume(false); });
    // The handlers are connected before this call because present() drops the alert at once when
    // it finds no root screen.
    UIHelper::present(std::move(alert), source);
    co_return co_await answer.wait();
}
