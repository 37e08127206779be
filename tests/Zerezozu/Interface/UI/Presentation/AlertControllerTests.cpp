#include "Platform/ProviderApps/ProviderApp.h"
#include "Zerezozu/Interface/Resources/Translations.h"
#include "Zerezozu/Interface/UI/Presentation/AlertController.h"
#include "Zerezozu/Interface/UI/Presentation/ConfirmationPrompt.h"
#include "Zerezozu/Interface/UI/Presentation/UIHelper.h"
#include "tests/Support/ItemSearch.h"
#include "tests/Support/PresentationScene.h"

#include <QLocale>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// The drawn button of the action at `index`, among the layouts the frame holds. Repeated
// items are no QObject children of the window: walk the items instead.
QQuickItem *visibleButton(QQuickWindow *window, int index) {
    return findVisible(window->contentItem(), QStringLiteral("alertAction%1").arg(index));
}

QPoint centreOf(const QQuickItem *item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

struct Presented {
    QPointer<AlertController> alert;
    std::vector<std::string> handled;
};

// Presents an alert with the given buttons; each handler notes its title and the alert's phase.
void present(PresentationScene &scene, Presented &result, AlertController::AlertStyle style,
             const std::vector<std::pair<QString, AlertAction::Style>> &buttons) {
    auto alert = std::make_unique<AlertController>(QStringLiteral("Delete the wheel?"),
                                                   QStringLiteral("This cannot be undone."), style);
    AlertController *const raw = alert.get();
    for (const auto &[title, actionStyle] : buttons) {
        alert->addAction({title, actionStyle, [&result, raw, title = title] {
                              const bool gone = raw->phase() == PresentedScreen::Phase::Hidden;
                              result.handled.push_back(title.toStdString() +
                                                       (gone ? "" : " (still on screen)"));
                          }});
    }
    result.alert = raw;
    ASSERT_TRUE(scene.host->present(std::move(alert), scene.host->rootScreen(), false));
    scene.waitForFrame();
}

} // namespace

TEST(AlertController, AButtonDismissesTheAlertThenRunsItsOwnHandlerOnce) {
    PresentationScene scene;
    Presented presented;
    present(scene, presented, AlertController::AlertStyle::Alert,
            {{QStringLiteral("Cancel"), AlertAction::Style::Cancel},
             {QStringLiteral("Delete"), AlertAction::Style::Destructive}});

    QQuickItem *const deleteButton = visibleButton(scene.window, 1);
    ASSERT_NE(deleteButton, nullptr);
    scene.tap(centreOf(deleteButton));
    scene.tap(centreOf(deleteButton));
    EXPECT_TRUE(QTest::qWaitFor([&] { return presented.alert.isNull(); }, 3000));
    EXPECT_EQ(presented.handled, (std::vector<std::string>{"Delete"}));
    EXPECT_EQ(scene.buttonTaps(), 0) << "the alert keeps taps from the screen below";
}

TEST(AlertController, TwoButtonsShareARowWithCancelFirstMoreStackWithCancelLast) {
    PresentationScene scene;
    Presented two;
    present(scene, two, AlertController::AlertStyle::Alert,
            {{QStringLiteral("Delete"), AlertAction::Style::Destructive},
             {QStringLiteral("Cancel"), AlertAction::Style::Cancel}});
    QQuickItem *const destructive = visibleButton(scene.window, 0);
    QQuickItem *const cancel = visibleButton(scene.window, 1);
    ASSERT_TRUE(destructive != nullptr && cancel != nullptr);
    EXPECT_LT(centreOf(cancel).x(), centreOf(destructive).x());
    EXPECT_EQ(centreOf(cancel).y(), centreOf(destructive).y());
    two.alert->dismiss(false);
    PresentationScene::settle();

    Presented three;
    present(scene, three, AlertController::AlertStyle::Alert,
            {{QStringLiteral("Cancel"), AlertAction::Style::Cancel},
             {QStringLiteral("Keep both"), AlertAction::Style::Default},
             {QStringLiteral("Replace"), AlertAction::Style::Destructive}});
    QQuickItem *const first = visibleButton(scene.window, 0);
    QQuickItem *const second = visibleButton(scene.window, 1);
    QQuickItem *const third = visibleButton(scene.window, 2);
    ASSERT_TRUE(first != nullptr && second != nullptr && third != nullptr);
    EXPECT_LT(centreOf(second).y(), centreOf(third).y());
    EXPECT_LT(centreOf(third).y(), centreOf(first).y()) << "cancel goes to the bottom";
}

TEST(AlertController, ATapBesideAnActionSheetCancelsItButAnAlertStays) {
    struct Case {
        AlertController::AlertStyle style;
        bool withCancel;
        std::vector<std::string> handled;
    };
    const Case cases[] = {
        {AlertController::AlertStyle::ActionSheet, true, {"Cancel"}},
        {AlertController::AlertStyle::ActionSheet, false, {}},
        {AlertController::AlertStyle::Alert, true, {}},
    };
    for (const Case &c : cases) {
        PresentationScene scene;
        Presented presented;
        std::vector<std::pair<QString, AlertAction::Style>> buttons{
            {QStringLiteral("Share"), AlertAction::Style::Default}};
        if (c.withCancel) {
            buttons.emplace_back(QStringLiteral("Cancel"), AlertAction::Style::Cancel);
        }
        present(scene, presented, c.style, buttons);
        scene.tap(QPoint(20, 20));
        const bool gone = QTest::qWaitFor([&] { return presented.alert.isNull(); }, 1000);
        EXPECT_EQ(presented.handled, c.handled)
            << "style " << static_cast<int>(c.style) << ", cancel " << c.withCancel;
        EXPECT_EQ(gone, !c.handled.empty());
        EXPECT_EQ(scene.buttonTaps(), 0);
    }
}

TEST(AlertController, ButtonOrderPutsCancelFirstInARowLastInAStackAndApartOnASheet) {
    using Style = AlertAction::Style;
    constexpr Style D = Style::Default;
    constexpr Style C = Style::Cancel;
    constexpr Style X = Style::Destructive;
    struct Case {
        std::vector<Style> styles;
        AlertController::ButtonOrder order;
    };
    const Case cases[] = {
        {{}, {{}, {}, -1}},
        {{D}, {{0}, {0}, -1}},
        {{C}, {{0}, {}, 0}},
        {{X, C}, {{1, 0}, {0}, 1}},
        {{C, X}, {{0, 1}, {1}, 0}},
        {{D, X}, {{0, 1}, {0, 1}, -1}},
        {{C, D, X}, {{1, 2, 0}, {1, 2}, 0}},
        {{D, C, D, X}, {{0, 2, 3, 1}, {0, 2, 3}, 1}},
        // Only the first cancel button is drawn.
        {{C, D, C}, {{0, 1}, {1}, 0}},
    };
    for (const Case &c : cases) {
        const AlertController::ButtonOrder order = AlertController::buttonOrder(c.styles);
        EXPECT_EQ(order.alert, c.order.alert) << "case with " << c.styles.size() << " buttons";
        EXPECT_EQ(order.sheet, c.order.sheet) << "case with " << c.styles.size() << " buttons";
        EXPECT_EQ(order.cancel, c.order.cancel) << "case with " << c.styles.size() << " buttons";
    }
}

TEST(AlertController, TheViewListsCarryEachButtonsTitleStyleAndIndex) {
    AlertController alert(QStringLiteral("Replace?"), QString());
    alert.addAction({QStringLiteral("Replace"), AlertAction::Style::Destructive, {}});
    alert.addAction({QStringLiteral("Cancel"), AlertAction::Style::Cancel, {}});
    const QVariantMap cancel{{QStringLiteral("title"), QStringLiteral("Cancel")},
                             {QStringLiteral("style"), QStringLiteral("cancel")},
                             {QStringLiteral("index"), 1}};
    const QVariantMap replace{{QStringLiteral("title"), QStringLiteral("Replace")},
                              {QStringLiteral("style"), QStringLiteral("destructive")},
                              {QStringLiteral("index"), 0}};
    EXPECT_EQ(alert.alertActionList(), (QVariantList{cancel, replace}));
    EXPECT_EQ(alert.sheetActionList(), QVariantList{replace});
    EXPECT_EQ(alert.cancelActionMap(), cancel);

    AlertController noCancel(QStringLiteral("Share"), QString(),
                             AlertController::AlertStyle::ActionSheet);
    noCancel.addAction({QStringLiteral("Copy"), AlertAction::Style::Default, {}});
    EXPECT_EQ(noCancel.cancelActionMap().value(QStringLiteral("index")).toInt(), -1);
}

// A provider's sign-in error reads as a sentence for its kind: its own text carries the
// provider's error codes ("error 1004"), which tell the user nothing.
TEST(UIHelperErrorMessage, ASignInErrorIsASentenceWithoutItsCode) {
    Translations::install(QLocale(QLocale::English));
    const auto removeTexts = qScopeGuard([] { Translations::remove(); });
    using Platform::ProviderApps::SignInError;
    struct Case {
        SignInError::Code code;
        const char *expected;
    };
    const Case cases[] = {
        {SignInError::Code::canceled, "The sign-in was cancelled."},
        {SignInError::Code::denied, "The sign-in was cancelled."},
        {SignInError::Code::failed, "Signing in did not work. Please try again."},
        {SignInError::Code::notHandled, "Signing in did not work. Please try again."},
        {SignInError::Code::notInstalled,
         "This way of signing in is not available on this device."},
    };
    for (const Case &testCase : cases) {
        const SignInError error(testCase.code, "The authorization attempt failed: error 1004");
        EXPECT_EQ(UIHelper::errorMessage(error).toStdString(), testCase.expected);
    }
}

// A confirmation answers exactly once, after it has gone: yes for its confirming button, no for
// every other way it can go.
TEST(ConfirmationPrompt, AnswersOnceYesOnlyForItsConfirmingButton) {
    enum class Way { confirm, cancel, tapBeside, dismissedFromOutside, neverShown };
    const std::pair<Way, bool> cases[] = {
        {Way::confirm, true},     {Way::cancel, false},
        {Way::tapBeside, false},  {Way::dismissedFromOutside, false},
        {Way::neverShown, false},
    };
    for (const auto &[way, yes] : cases) {
        SCOPED_TRACE(static_cast<int>(way));
        PresentationScene scene;
        std::vector<bool> answers;
        std::unique_ptr<AlertController> made =
            ConfirmationPrompt{.title = QStringLiteral("Reset?"),
                               .confirmTitle = QStringLiteral("Reset")}
                .makeAlert([&answers](bool answer) { answers.push_back(answer); });
        const QPointer<AlertController> alert = made.get();
        if (way == Way::neverShown) {
            made.reset();
        } else {
            ASSERT_TRUE(scene.host->present(std::move(made), scene.host->rootScreen(), false));
            scene.waitForFrame();
            ASSERT_TRUE(answers.empty()) << "no answer while it is up";
        }
        switch (way) {
        case Way::confirm:
            alert->triggerAction(0);
            break;
        case Way::cancel:
            alert->triggerAction(1);
            break;
        case Way::tapBeside:
            scene.tap(QPoint(20, 20));
            break;
        case Way::dismissedFromOutside:
            alert->dismiss(false);
            break;
        case Way::neverShown:
            break;
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return alert.isNull(); }, 3000));
        EXPECT_EQ(answers, std::vector<bool>{yes});
    }
}

// Escape answers an alert as a desktop user expects, also while a text field below it has the
// focus: with its cancel button, else with its only button; an action sheet without a cancel
// button closes unanswered; an alert of several buttons and no cancel needs an answer.
TEST(AlertController, EscapeCancelsAnswersTheOnlyButtonOrClosesAnActionSheet) {
    using Style = AlertController::AlertStyle;
    struct Case {
        const char *name;
        Style style;
        std::vector<std::pair<QString, AlertAction::Style>> buttons;
        std::vector<std::string> handled;
        bool closes;
    };
    const QString ok = QStringLiteral("OK");
    const QString cancel = QStringLiteral("Cancel");
    const QString share = QStringLiteral("Share");
    const QString copy = QStringLiteral("Copy");
    const Case cases[] = {
        {"one button", Style::Alert, {{ok, AlertAction::Style::Default}}, {"OK"}, true},
        {"with cancel",
         Style::Alert,
         {{ok, AlertAction::Style::Destructive}, {cancel, AlertAction::Style::Cancel}},
         {"Cancel"},
         true},
        {"sheet with cancel",
         Style::ActionSheet,
         {{share, AlertAction::Style::Default}, {cancel, AlertAction::Style::Cancel}},
         {"Cancel"},
         true},
        {"sheet without cancel",
         Style::ActionSheet,
         {{share, AlertAction::Style::Default}, {copy, AlertAction::Style::Default}},
         {},
         true},
        {"two answers",
         Style::Alert,
         {{share, AlertAction::Style::Default}, {copy, AlertAction::Style::Default}},
         {},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PresentationScene scene(QByteArray(R"(
            TextField {
                objectName: "field"
                width: 200
                focus: true
                Component.onCompleted: forceActiveFocus()
            }
        )"));
        QQuickItem *field = scene.find(QStringLiteral("field"));
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->hasActiveFocus());
        Presented presented;
        present(scene, presented, c.style, c.buttons);
        QTest::keyClick(scene.window, Qt::Key_Escape);
        const bool gone = QTest::qWaitFor([&] { return presented.alert.isNull(); }, 1000);
        EXPECT_EQ(gone, c.closes);
        EXPECT_EQ(presented.handled, c.handled);
    }
}
