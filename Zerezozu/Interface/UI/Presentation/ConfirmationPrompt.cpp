#include "Zerezozu/Interface/UI/Presentation/ConfirmationPrompt.h"

#include "Zerezozu/Domain/Services/Login/OneShotContinuation.h"
#include "Zerezozu/Interface/UI/Presentation/AlertController.h"
#include "Zerezozu/Interface/UI/Presentation/PresentationHost.h"
#include "Zerezozu/Interface/UI/Presentation/UIHelper.h"

#include <memory>
#include <utility>

std::unique_ptr<AlertController>
ConfirmationPrompt::makeAlert(std::function<void(bool)> answered) const {
    auto alert =
        std::make_unique<AlertController>(title, message,
                                          actionSheet ? AlertController::AlertStyle::ActionSheet
                                                      : AlertController::AlertStyle::Alert);
    // The first answer counts: a chosen button runs before the alert is released.
    auto answer = std::make_shared<std::function<void(bool)>>(std::move(answered));
    const auto give = [answer](bool yes) {
        if (*answer) {
            const std::function<void(bool)> once = std::exchange(*answer, {});
            once(yes);
        }
    };
    alert->addAction(AlertAction{.title = confirmTitle,
                                 .style = destructive ? AlertAction::Style::Destructive
                                                      : AlertAction::Style::Default,
                                 .handler = [give] { give(true); }});
    //% "Cancel"
    alert->addAction(
        AlertAction{.title = cancelTitle.isEmpty() ? qtTrId("common_cancel") : cancelTitle,
                    .style = AlertAction::Style::Cancel,
                    .handler = [give] { give(false); }});
    QObject::connect(alert.get(), &PresentedScreen::releasing, [give] { give(false); });
    return alert;
}

QCoro::Task<bool> ConfirmationPrompt::ask() const {
    if (PresentationHost::hosts().isEmpty()) {
        co_return false;
    }
    OneShotContinuation<bool> answer;
    std::unique_ptr<AlertController> alert =
        makeAlert([answer](bool yes) mutable { answer.resume(yes); });
    UIHelper::present(std::move(alert), source);
    co_return co_await answer.wait();
}
