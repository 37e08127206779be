#include "Zerezozu/Interface/App/ImportPrompt.h"

#include "Zerezozu/Interface/Resources/Strings.h"
#include "Zerezozu/Interface/UI/Presentation/AlertController.h"
#include "Zerezozu/Interface/UI/Presentation/HUD.h"
#include "Zerezozu/Interface/UI/Presentation/UIApplication+Utils.h"

#include <QMetaObject>
#include <QTimer>
#include <memory>

void ImportPrompt::presentImportActionPrompt(
    long long duplicateCount, std::function<void(std::optional<ImportAction>)> completion) {
    PresentedScreen *const top = UIApplication::topViewController();
    if (top == nullptr) {
        // No window to ask in: the import must not wait for an answer that cannot come.
        completion(std::nullopt);
        return;
    }
    // The alert closes on any button, so exactly one of them answers.
    auto answer =
        std::make_shared<std::function<void(std::optional<ImportAction>)>>(std::move(completion));
    const auto choose = [answer](std::optional<ImportAction> action) {
        return [answer, action] {
            if (*answer) {
                auto done = std::move(*answer);
                *answer = nullptr;
                done(action);
            }
        };
    };
    auto alert = std::make_unique<AlertController>(
        Strings::importUserDataNDuplicatedWheels(duplicateCount), QString());
    //% "Skip"
    alert->addAction({qtTrId("import_user_data_action_skip"), AlertAction::Style::Default,
                      choose(ImportAction::skipDuplicate)});
    //% "Keep Both"
    alert->addAction({qtTrId("import_user_data_action_keep_both"), AlertAction::Style::Default,
                      choose(ImportAction::keepBoth)});
    //% "Replace"
    alert->addAction({qtTrId("import_user_data_action_replace"), AlertAction::Style::Destructive,
                      choose(ImportAction::replaceExisting)});
    //% "Cancel"
    alert->addAction({qtTrId("common_cancel"), AlertAction::Style::Cancel, choose(std::nullopt)});
    top->present(std::move(alert), true);
}

void ImportPrompt::showImportSucceeded() {
    // A task of its own, after the merge's own updates.
    QTimer::singleShot(0, [] {
        //% "Imported successfully"
        HUD::showText(qtTrId("import_user_data_successfully"));
    });
}
