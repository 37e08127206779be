#include "Platform/Appearance/ColorScheme.h"
#include "Zerezozu/Domain/Extensions/Zerezozu+Utils.h"
#include "Zerezozu/Domain/Services/Login/LoginManager.h"
#include "Zerezozu/Domain/Services/User.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreAction.h"
#include "Zerezozu/Interface/App/AppPhase.h"
#include "Zerezozu/Interface/Resources/Translations.h"
#include "Zerezozu/Interface/UI/Common/Look.h"
#include "Zerezozu/Interface/UI/Share/ShareViewModel.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelThemeLayout.h"
#include "ZerezozuCore/JsonCoding.h"
#include "tests/Support/AppWindow.h"
#include "tests/Support/Eventually.h"
#include "tests/Support/FileText.h"
#include "tests/Support/ItemSearch.h"
#include "tests/Support/TemporaryFolder.h"
#include "tests/Zerezozu/Interface/App/ShellTestSupport.h"

#include <QImage>
#include <QScopeGuard>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using ShellTestSupport::Shell;

namespace {

// The first theme layout under `root`: what draws the theme's backdrop.
ZerezozuWheelThemeLayout *themeLayoutIn(QQuickItem *root) {
    if (root == nullptr) {
        return nullptr;
    }
    for (QQuickItem *child : root->childItems()) {
        if (auto *layout = qobject_cast<ZerezozuWheelThemeLayout *>(child)) {
            return layout;
        }
        if (ZerezozuWheelThemeLayout *inside = themeLayoutIn(child)) {
            return inside;
        }
    }
    return nullptr;
}

int distance(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

// The app over a home whose user has seen the introduction and chose `theme`, in the window of
// `size` and the scheme given.
struct ThemedApp {
    ThemedApp(const char *theme, Platform::Appearance::ColorScheme scheme, QSize size) {
        Look::shared().setColorSchemeOverride(scheme);
        Translations::install(QLocale(QLocale::English));
        shell.make();
        Preference preference = shell.container->preferenceStore()->storedPreference();
        preference.setHasCompletedOnboarding(true);
        preference.setWheelThemeID(std::string(theme));
        shell.container->preferenceStore()->setStoredPreference(preference);
        ShellTestSupport::launch(shell);
        window = std::make_unique<AppWindow>(size);
    }
    ~ThemedApp() {
        window.reset();
        Translations::remove();
        Look::shared().setColorSchemeOverride(std::nullopt);
    }

    Shell shell;
    std::unique_ptr<AppWindow> window;
};

} // namespace

// Under the themes that paint a backdrop of their own, the backdrop fills the wheel screen and
// the preview to the window's edges: no band of the screen's plain background above the wheel,
// beside the close button or under the bar with "Save a Copy".
TEST(ThemeBackdrop, ReachesEveryEdgeOnTheWheelScreenAndInThePreview) {
    struct Case {
        const char *theme;
        Platform::Appearance::ColorScheme scheme;
        QSize size;
    };
    using Scheme = Platform::Appearance::ColorScheme;
    const QSize phone(390, 844);
    const QSize tablet(1024, 1366);
    const Case cases[] = {
        {"instrument", Scheme::light, phone},
        {"instrument", Scheme::dark, tablet},
        {"alloy", Scheme::dark, phone},
        {"alloy", Scheme::light, tablet},
    };
    const TemporaryFolder files("wheelwise-backdrop-files");
    const std::filesystem::path shared = files.path() / "Lunch.wwcs";
    writeFile(shared, ZerezozuCore::JsonEncoder().encode(ShellTestSupport::decision("L")));

    for (const Case &c : cases) {
        const std::string name = std::string(c.theme) +
                                 (c.scheme == Scheme::dark ? "-dark" : "-light") +
                                 (c.size == tablet ? "-tablet" : "-phone");
        SCOPED_TRACE(name);
        ThemedApp app(c.theme, c.scheme, c.size);
        ASSERT_TRUE(app.window->waitUntilShown(QStringLiteral("mainScreen")));
        app.shell.addDecisions({"A"});
        app.shell.settle();

        // What the screen shows near its edges (clear of a sheet's rounded corners), against
        // the theme's colour and the plain background the screen has under its layout.
        const auto expectBackdropAtTheEdges = [&](QQuickItem *screen, const QImage &image,
                                                  const char *where) {
            ZerezozuWheelThemeLayout *layout = themeLayoutIn(screen);
            ASSERT_NE(layout, nullptr) << where;
            ASSERT_TRUE(layout->hasContainerColor()) << where;
            const QColor theme = layout->containerColor();
            const QColor plain = Look::shared().color(QStringLiteral("systemBackground"));
            const QRectF area = screen->mapRectToScene(QRectF(QPointF(0, 0), screen->size()));
            const qreal inset = 20;
            // At the bottom under the bar, at the top between the bar's buttons.
            const QPointF points[] = {{area.left() + inset, area.bottom() - 3},
                                      {area.right() - inset, area.bottom() - 3},
                                      {area.center().x() - 60, area.top() + 26},
                                      {area.center().x() + 60, area.top() + 26}};
            for (const QPointF point : points) {
                const QPoint pixel = (point * image.devicePixelRatio()).toPoint();
                const QColor shown = image.pixelColor(pixel);
                EXPECT_LT(distance(shown, theme), distance(shown, plain))
                    << where << " at " << point.x() << "," << point.y() << ": "
                    << shown.name().toStdString() << " (theme " << theme.name().toStdString()
                    << ", plain " << plain.name().toStdString() << ")";
            }
        };

        QQuickItem *wheelScreen = app.window->find(QStringLiteral("zerezozuWheelView"));
        ASSERT_NE(wheelScreen, nullptr);
        ASSERT_TRUE(eventually([&] { return themeLayoutIn(wheelScreen) != nullptr; }));
        const QImage wheel =
            app.window->capture(QStringLiteral("backdrop-wheel-%1").arg(name.c_str()));
        expectBackdropAtTheEdges(wheelScreen, wheel, "wheel screen");

        app.shell.zerezozuApp->open(QUrl::fromLocalFile(QString::fromStdString(shared.string())));
        app.shell.settle();
        QQuickItem *preview = nullptr;
        ASSERT_TRUE(eventually([&] {
            preview =
                shownInTree(app.window->window->contentItem(), QStringLiteral("zerezozuPreview"));
            return preview && themeLayoutIn(preview) &&
                   app.window->shownPresentations().constFirst()->phase() ==
                       PresentedScreen::Phase::Shown;
        }));
        const QImage shown =
            app.window->capture(QStringLiteral("backdrop-preview-%1").arg(name.c_str()));
        expectBackdropAtTheEdges(preview, shown, "preview");
        // The wheel takes the whole preview; the bar of "Save a Copy" lies over it.
        QQuickItem *wheelArea = findInTree(preview, QStringLiteral("previewWheel"));
        ASSERT_NE(wheelArea, nullptr);
        EXPECT_EQ(wheelArea->size(), preview->size());
    }
}

// Share in the wheel's options with no key decision in the store (every decision deleted, or the
// introduction skipped) shares a fresh sample decision, and adds nothing to the store.
TEST(WheelShare, WithNoKeyDecisionSharesAFreshSample) {
    Translations::install(QLocale(QLocale::English));
    const auto removeTexts = qScopeGuard([] { Translations::remove(); });
    Shell shell;
    shell.make();
    shell.setOnboardingCompleted(true);
    ShellTestSupport::launch(shell);
    ASSERT_EQ(shell.phase(), AppPhase::main);
    ASSERT_FALSE(shell.container->zerezozuStore()->userData().keyZerezozu());
    // A decision is shared by a link of the signed-in account.
    shell.container->loginManager()->saveUser(User{
        .id = "U1",
        .sessionID = "S1",
        .authList = {Auth{
            .id = "a1", .type = AuthType::apple, .name = std::nullopt, .avatar = std::nullopt}},
        .region = Region::global});
    AppWindow window(QSize(390, 844));
    ASSERT_TRUE(window.waitUntilShown(QStringLiteral("mainScreen")));

    window.tapInSight(QStringLiteral("optionsButton"));
    window.tapInSight(QStringLiteral("shareAction"));
    QQuickItem *shareView = nullptr;
    ASSERT_TRUE(eventually([&] {
        shareView = shownInTree(window.window->contentItem(), QStringLiteral("shareView"));
        return shareView != nullptr;
    })) << "the share panel came up";
    auto *model = shareView->property("viewModel").value<ShareViewModel *>();
    ASSERT_NE(model, nullptr);
    const auto *shared = std::get_if<ZerezozuCore::Zerezozu>(&model->shareItem().data);
    ASSERT_NE(shared, nullptr);
    const ZerezozuCore::Zerezozu sample = makeDefaultZerezozu();
    EXPECT_EQ(shared->name(), sample.name());
    EXPECT_EQ(shared->options().size(), sample.options().size());
    EXPECT_EQ(model->shareItem().source, ShareSource::wheel);
    window.capture(QStringLiteral("wheel-share-sample"));
    EXPECT_TRUE(shell.container->zerezozuStore()->userData().zerezozuList().empty());
}
