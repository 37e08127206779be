#include "Platform/Appearance/ColorScheme.h"
#include "Platform/Defaults/StorageLocations.h"
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Interface/App/AppContainer.h"
#include "Zerezozu/Interface/UI/Common/Look.h"
#include "Zerezozu/Interface/UI/Presentation/PresentedScreen.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/ZerezozuEditorSheet.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/ZerezozuEditorViewModel.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/ZerezozuEditorViewState.h"
#include "ZerezozuCore/Tag.h"
#include "tests/Support/ItemSearch.h"
#include "tests/Support/PresentationScene.h"
#include "tests/Support/SceneCapture.h"
#include "tests/Support/TemporaryStorage.h"
#include "tests/Zerezozu/Interface/UI/ZerezozuEditor/EditorFixtures.h"

#include <QImage>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

struct RenderCase {
    const char *name;
    QSize size;
    Platform::Appearance::ColorScheme scheme;
};

// Every screen of the editor in both schemes at phone and tablet size, over the app's own
// stores, written to $WHEELWISE_SCREENSHOT_DIR when that is set so that they can be looked at.
// Each screen is checked to be there; the pictures are for the eye.
class EditorRender : public ::testing::TestWithParam<RenderCase> {
protected:
    EditorRender()
        : scene(GetParam().size) {}

    void SetUp() override {
        Platform::PlatformInfo::setSystemVersion(Platform::SystemVersion{26, 0, 0});
        Look::shared().setColorSchemeOverride(GetParam().scheme);
        ASSERT_FALSE(Platform::StorageLocations::prepareFolders());
        container = std::make_unique<AppContainer>(
            AppContainer::Environment{.syncAutomatically = false, .scheduler = &scene.scheduler});
        container->setup();
        sheet.setHost(scene.host);
        const ZerezozuCore::Tag food(std::nullopt, "Food", "#FF9500");
        const ZerezozuCore::Tag quick(std::nullopt, "Quick", "#34C759");
        container->zerezozuStore()->saveTag(food, false);
        container->zerezozuStore()->saveTag(quick, false);
        scene.scheduler.runUntilIdle();
        tagIds = {food.id()};
    }
    void TearDown() override {
        sheet.dismiss();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !sheet.isPresented(); }, 3000));
        container.reset();
        Look::shared().setColorSchemeOverride(std::nullopt);
        Platform::PlatformInfo::setSystemVersion(std::nullopt);
    }

    void settle() {
        scene.scheduler.runUntilIdle();
        // Presentations and pushes animate on the wall clock.
        scene.waitUntilStill();
        scene.scheduler.runUntilIdle();
        scene.waitForFrame();
        QQuickItem *const stack = item(QStringLiteral("editorNavigationStack"));
        if (stack != nullptr && stack->property("busy").toBool()) {
            EXPECT_TRUE(
                QTest::qWaitFor([stack] { return !stack->property("busy").toBool(); }, 2000));
            scene.waitForFrame();
        }
    }
    void present(const std::optional<ZerezozuCore::Zerezozu> &zerezozu) {
        ASSERT_TRUE(presentEditorSheet(sheet, zerezozu));
        settle();
    }
    void close() {
        sheet.dismiss();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !sheet.isPresented(); }, 3000));
        settle();
    }
    QQuickItem *item(const QString &name) { return findVisible(scene.window->contentItem(), name); }
    void tap(const QString &name) {
        ASSERT_TRUE(scene.tapVisible(name)) << name.toStdString();
        settle();
    }
    void capture(const char *screen) {
        scene.capture(
            QStringLiteral("%1-%2").arg(QLatin1String(screen), QLatin1String(GetParam().name)));
    }

    TemporaryStorage storage;
    PresentationScene scene;
    std::unique_ptr<AppContainer> container;
    ZerezozuEditorSheet sheet;
    std::vector<std::string> tagIds;
};

TEST_P(EditorRender, everyScreenOfTheEditor) {
    present(lunchDecision(3, tagIds));
    ASSERT_NE(item(QStringLiteral("nameField")), nullptr);
    capture("editor-few");

    // The tip card, while a weight field has the focus.
    tap(QStringLiteral("weightCapsule"));
    ASSERT_NE(item(QStringLiteral("weightTip")), nullptr);
    capture("editor-tip");
    sheet.viewState()->setFocusedField(QString());
    settle();

    tap(QStringLiteral("colorWell"));
    capture("editor-colour-picker");
    // A tap beside the picker closes it.
    scene.tap(QPoint(5, 5));
    settle();
    ASSERT_TRUE(sheet.isPresented());

    QObject *const emoji = findInScene<QObject>(scene.window, QStringLiteral("emojiPicker"));
    ASSERT_NE(emoji, nullptr);
    QMetaObject::invokeMethod(emoji, "open");
    settle();
    capture("editor-emoji-picker");
    QMetaObject::invokeMethod(emoji, "close");
    settle();

    tap(QStringLiteral("wheelSettingsRow"));
    ASSERT_NE(item(QStringLiteral("allowRepeatsRow")), nullptr);
    capture("editor-settings");
    tap(QStringLiteral("statusPicker"));
    capture("editor-settings-menu");
    auto *const menu = item(QStringLiteral("statusPicker"))->property("popup").value<QObject *>();
    ASSERT_NE(menu, nullptr);
    QMetaObject::invokeMethod(menu, "close");
    settle();
    tap(QStringLiteral("backButton"));

    // A short sheet (a tablet's) shows the last rows once scrolled there.
    QMetaObject::invokeMethod(item(QStringLiteral("editorForm")), "positionViewAtEnd");
    settle();
    tap(QStringLiteral("tagsRow"));
    ASSERT_NE(item(QStringLiteral("tagCell0")), nullptr) << "the user's tags are offered";
    capture("editor-tags");
    tap(QStringLiteral("tagBackButton"));

    QMetaObject::invokeMethod(item(QStringLiteral("editorForm")), "positionViewAtEnd");
    settle();
    tap(QStringLiteral("importOptionRow"));
    QQuickItem *const area = item(QStringLiteral("optionTextArea"));
    ASSERT_NE(area, nullptr);
    capture("editor-quick-empty");
    area->setProperty("text", QStringLiteral("Noodles\nDumplings\nHot pot"));
    settle();
    capture("editor-quick");
    tap(QStringLiteral("delimiterButton"));
    capture("editor-quick-delimiters");
    tap(QStringLiteral("closeButton"));
    tap(QStringLiteral("backButton"));
    close();

    present(lunchDecision(25));
    ASSERT_NE(item(QStringLiteral("scrollToLastButton")), nullptr);
    capture("editor-25");
    tap(QStringLiteral("scrollToLastButton"));
    capture("editor-25-end");
    sheet.viewModel()->setSearchPresented(true);
    sheet.viewModel()->setSearchText(QStringLiteral("Pi"));
    settle();
    EXPECT_EQ(item(QStringLiteral("nameField")), nullptr);
    capture("editor-search");
    sheet.viewModel()->setSearchText(QStringLiteral("nothing like it"));
    settle();
    capture("editor-search-empty");
    sheet.viewModel()->setSearchText(QString());
    sheet.viewModel()->setSearchPresented(false);
    settle();
    close();

    present(std::nullopt);
    capture("editor-new");
    tap(QStringLiteral("saveButton"));
    capture("editor-new-invalid");
}

INSTANTIATE_TEST_SUITE_P(
    SizesAndSchemes, EditorRender,
    ::testing::Values(
        RenderCase{"phone_light", {390, 844}, Platform::Appearance::ColorScheme::light},
        RenderCase{"phone_dark", {390, 844}, Platform::Appearance::ColorScheme::dark},
        RenderCase{"tablet_light", {1024, 1366}, Platform::Appearance::ColorScheme::light},
        RenderCase{"tablet_dark", {1024, 1366}, Platform::Appearance::ColorScheme::dark}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

} // namespace
