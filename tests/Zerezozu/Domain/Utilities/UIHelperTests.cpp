/*
 * Checks how the helper picks the screen that presents another, how it words error alerts and how
 * it anchors action sheets. A test builds a scene, which supplies the active window, calls the
 * helper without naming that window, and then inspects the resulting stack of screens or the
 * popover. Language and device idiom are global settings, so small guard objects set them and put
 * them back when the test ends.
 */
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Domain/Services/ZerezozuError.h"
#include "Zerezozu/Interface/Resources/Translations.h"
#include "Zerezozu/Interface/UI/Presentation/AlertController.h"
#include "Zerezozu/Interface/UI/Presentation/PopoverPresentation.h"
#include "Zerezozu/Interface/UI/Presentation/UIApplication+Utils.h"
#include "Zerezozu/Interface/UI/Presentation/UIHelper.h"
#include "tests/Support/PresentationScene.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

// Wraps an empty item, enough where a test only follows the screen's name and its place in the
// stack.
std::unique_ptr<PresentedScreen> plainScreen(const QString &name) {
    return std::make_unique<PresentedScreen>(name, std::make_unique<QQuickItem>());
}

// Gives null when the top screen is of another kind, so callers check the result before using it.
// The scene keeps ownership.
AlertController *topAlert(const PresentationScene &scene) {
    return qobject_cast<AlertController *>(scene.host->topScreen());
}

// English texts for the duration of a test.
class EnglishTexts {
public:
    EnglishTexts() { Translations::install(QLocale(QLocale::English)); }
    ~EnglishTexts() { Translations::remove(); }
    EnglishTexts(const EnglishTexts &) = delete;
    EnglishTexts &operator=(const EnglishTexts &) = delete;
};

// A device idiom for the duration of a test.
class Idiom {
public:
    // Declare it before the objects that depend on the idiom: it is then already in force when
    // they are created and is reset only after they are gone.
    explicit Idiom(Platform::DeviceIdiom idiom) { Platform::PlatformInfo::setDeviceIdiom(idiom); }
    ~Idiom() { Platform::PlatformInfo::setDeviceIdiom(std::nullopt); }
    Idiom(const Idiom &) = delete;
    Idiom &operator=(const Idiom &) = delete;
};

} // namespace

TEST(UIHelper, AppVersionIsTheVersionThenTheBuildInBrackets) {
    const QString expected = QStringLiteral("%1 (%2)").arg(
        QString::fromStdString(Platform::PlatformInfo::appVersion()),
        QString::fromStdString(Platform::PlatformInfo::buildNumber()));
    EXPECT_EQ(UIHelper::appVersion(), expected);
    // The comparison above takes both sides from the same source, so the shape is checked as well:
    // three dotted numbers, then digits in brackets, as in "2.4.1 (187)".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+ \\(\\d+\\)$"))
                    .match(UIHelper::appVersion())
                    .hasMatch())
        << UIHelper::appVersion().toStdString();
}

TEST(UIHelper, PresentsOverTheTopScreenButUnderAnAlert) {
    PresentationScene scene;
    UIHelper::present(plainScreen(QStringLiteral("Sheet")));
    PresentedScreen *const sheet = scene.host->topScreen();
    ASSERT_EQ(sheet->name(), QStringLiteral("Sheet"));
    EXPECT_EQ(sheet->presentingScreen(), scene.host->rootScreen());

    auto alert = std::make_unique<AlertController>(QStringLiteral("Hi"), QString());
    // Taken before the move below, which leaves the unique_ptr empty.
    AlertController *const alertPointer = alert.get();
    sheet->present(std::move(alert), false);

    UIHelper::present(plainScreen(QStringLiteral("Import")));
    // The list leaves out the root and runs from bottom to top: Sheet, Import, alert. Import was
    // presented last but slips in at index 1, between the sheet and the alert that was already
    // showing.
    const QList<PresentedScreen *> screens = scene.host->presentedScreens();
    ASSERT_EQ(screens.size(), 3);
    EXPECT_EQ(screens.at(1)->name(), QStringLiteral("Import"));
    EXPECT_EQ(screens.at(1)->presentingScreen(), sheet)
        << "presented by the screen below the alert";
    EXPECT_EQ(scene.host->topScreen(), alertPointer) << "the alert stays on top";
}

TEST(UIHelper, WithoutAWindowNothingIsShownAndNothingFails) {
    // A precondition: a scene left over from another test would give the helper a window and make
    // the rest meaningless.
    ASSERT_EQ(UIApplication::activeKeyWindow(), nullptr);
    auto screen = plainScreen(QStringLiteral("Sheet"));
    // A QPointer turns null when its object is deleted, so it can show that the screen was
    // destroyed and not leaked after ownership passed to the helper.
    const QPointer<PresentedScreen> guard(screen.get());
    UIHelper::present(std::move(screen));
    EXPECT_TRUE(guard.isNull()) << "the screen is dropped";
    UIHelper::showErrorAlert(std::runtime_error("lost"));
}

// The alert's text depends on the error. An expired sign-in and an unlisted code such as notFound
// get fixed sentences that hide the internal message, a content violation appends its message, and
// any other exception shows its own text. A missing title becomes "Error".
TEST(UIHelper, TheErrorAlertShowsTheErrorsTextAndOneOkButton) {
    const EnglishTexts english;
    const ZerezozuError unauthorized(ZerezozuError::ErrorCode::unauthorized, "token expired");
    const ZerezozuError violation(ZerezozuError::ErrorCode::contentViolation, "rude words");
    const ZerezozuError other(ZerezozuError::ErrorCode::notFound, "no such share");
    const std::runtime_error plain("The disk is full.");
    struct Case {
        // Only a reference, so the errors are named locals above that outlive the table. It also
        // keeps their real type, which a copy into std::exception would cut off.
        const std::exception &error;
        std::optional<QString> title;
        QString expectedTitle;
        QString expectedMessage;
    };
    const Case cases[] = {
        {unauthorized, std::nullopt, "Error", "Your sign-in has expired. Please sign in again."},
        {violation, std::nullopt, "Error",
         "The content does not meet our community guidelines: rude words"},
        {other, QStringLiteral("Sharing failed"), "Sharing failed",
         "Something went wrong. Please try again later."},
        {plain, std::nullopt, "Error", "The disk is full."},
    };
    for (const Case &c : cases) {
        // A new scene for each case, so that the top alert cannot be one from the case before.
        PresentationScene scene;
        UIHelper::showErrorAlert(c.error, c.title);
        AlertController *const alert = topAlert(scene);
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), c.expectedTitle);
        EXPECT_EQ(alert->message(), c.expectedMessage);
        // Stops the test if there is no button, since front() on an empty list is undefined.
        ASSERT_EQ(alert->actions().size(), 1u);
        EXPECT_EQ(alert->actions().front().title, QStringLiteral("OK"));
        EXPECT_EQ(alert->actions().front().style, AlertAction::Style::Default);
        EXPECT_EQ(alert->preferredStyle(), AlertController::AlertStyle::Alert);
    }
}

// Unlike an ordinary screen, which goes beneath an open alert, an error alert is presented by that
// alert and ends up on top of it.
TEST(UIHelper, TheErrorAlertGoesOverEverythingElse) {
    PresentationScene scene;
    auto first = std::make_unique<AlertController>(QStringLiteral("First"), QString());
    AlertController *const firstPointer = first.get();
    scene.host->present(std::move(first), scene.host->rootScreen(), false);
    UIHelper::showErrorAlert(std::runtime_error("second"));
    AlertController *const second = topAlert(scene);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->message(), QStringLiteral("second"));
    EXPECT_EQ(second->presentingScreen(), firstPointer);
}

TEST(UIHelper, ActionSheetsOnTabletsAreAnchoredPopovers) {
    const Idiom tablet(Platform::DeviceIdiom::pad);
    PresentationScene scene(QSize(1024, 1366));
    // Created after the scene and so destroyed before it, while its parent still exists.
    auto source = std::make_unique<QQuickItem>(scene.host);
    source->setPosition({100, 200});
    // The size reappears in the expected rectangle but the position does not: the anchor is given
    // in the item's own coordinates, hence (0, 0, 44, 30).
    source->setSize({44, 30});
    auto preset = std::make_unique<QQuickItem>(scene.host);

    struct Case {
        const char *name;
        QQuickItem *sourceView;
        QQuickItem *presetSource;
        QQuickItem *expectedItem;
        QRectF expectedRect;
        bool expectedArrow;
    };
    // Without any source the sheet is anchored to an empty rectangle in the middle of the host,
    // 1024 / 2 = 512 and 1366 / 2 = 683, with no arrow because there is nothing to point at. A
    // source set on the popover beforehand is kept, rectangle included.
    const Case cases[] = {
        {"with a source view", source.get(), nullptr, source.get(), QRectF(0, 0, 44, 30), true},
        {"without one", nullptr, nullptr, scene.host, QRectF(512, 683, 0, 0), false},
        {"with a source of its own", nullptr, preset.get(), preset.get(), QRectF(1, 2, 3, 4), true},
    };
    for (const Case &c : cases) {
        auto sheet = std::make_unique<AlertController>(QString(), QString(),
                                                       AlertController::AlertStyle::ActionSheet);
        // Fetched while the test still owns the sheet; it is read again after presenting, but must
        // not be used once the sheet is dismissed.
        PopoverPresentation *const popover = sheet->popoverPresentation();
        ASSERT_NE(popover, nullptr) << c.name;
        if (c.presetSource != nullptr) {
            popover->setSourceItem(c.presetSource);
            popover->setSourceRect(QRectF(1, 2, 3, 4));
        }
        UIHelper::present(std::move(sheet), c.sourceView);
        EXPECT_EQ(popover->sourceItem(), c.expectedItem) << c.name;
        EXPECT_EQ(popover->sourceRect(), c.expectedRect) << c.name;
        EXPECT_EQ(popover->isArrowPermitted(), c.expectedArrow) << c.name;
        // Clears the sheet without animation and lets the scene settle, so the next case again
        // starts from the bare root screen.
        scene.host->rootScreen()->dismiss(false);
        PresentationScene::settle();
    }
}

// The idiom decides, not only the style: the same action sheet that has a popover on a tablet has
// none here. Callers therefore need a null check before they set an anchor.
TEST(UIHelper, ActionSheetsOnPhonesAreNoPopovers) {
    const Idiom phone(Platform::DeviceIdiom::phone);
    AlertController sheet(QString(), QString(), AlertController::AlertStyle::ActionSheet);
    AlertController alert(QString(), QString(), AlertController::AlertStyle::Alert);
    EXPECT_EQ(sheet.popoverPresentation(), nullptr);
    EXPECT_EQ(alert.popoverPresentation(), nullptr);
}
