#include "Platform/Appearance/ColorScheme.h"
#include "Platform/Defaults/StorageLocations.h"
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Interface/App/AppContainer.h"
#include "Zerezozu/Interface/UI/Common/Look.h"
#include "Zerezozu/Interface/UI/Main/MainScreenViewModel.h"
#include "Zerezozu/Interface/UI/Template/TemplateLookup.h"
#include "tests/Support/PresentationScene.h"
#include "tests/Support/TemporaryStorage.h"

#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

struct FlowCase {
    const char *name;
    QSize size;
    Platform::Appearance::ColorScheme scheme;
};

// The app's main screen with its real list, template library and editor over a fresh store:
// the ways a user creates and edits decisions.
class TemplateFlow : public ::testing::TestWithParam<FlowCase> {
protected:
    void SetUp() override {
        Platform::PlatformInfo::setSystemVersion(Platform::SystemVersion{26, 0, 0});
        TemplateLookup::preferredLanguagesProvider = [] { return QStringList{"en"}; };
        Look::shared().setColorSchemeOverride(GetParam().scheme);
        ZerezozuCore::setMainScheduler(&scheduler);
        ASSERT_FALSE(Platform::StorageLocations::prepareFolders());
        container =
            std::make_unique<AppContainer>(AppContainer::Environment{.syncAutomatically = false});
        container->setup();
        scene = std::make_unique<PresentationScene>(PresentationScene::rootView, GetParam().size);
        ASSERT_TRUE(scene->window);
        scene->window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(scene->window));
        auto *mainView =
            scene->find(QStringLiteral("root"))->property("mainView").value<QQuickItem *>();
        ASSERT_NE(mainView, nullptr);
        mainView->property("viewModel").value<MainScreenViewModel *>()->showList();
        settle();
    }
    void TearDown() override {
        scene.reset();
        ZerezozuCore::setMainScheduler(&scheduler);
        container.reset();
        ZerezozuCore::setMainScheduler(nullptr);
        Look::shared().setColorSchemeOverride(std::nullopt);
        TemplateLookup::preferredLanguagesProvider = nullptr;
        Platform::PlatformInfo::setSystemVersion(std::nullopt);
    }

    // The container's work runs on ours, the screens' on the scene's main scheduler.
    void runQueuedWork() {
        scheduler.runUntilIdle();
        if (scene) {
            scene->scheduler.runUntilIdle();
        }
    }
    void settle() {
        for (int round = 0; round < 3; ++round) {
            runQueuedWork();
            // Presentations and pushes animate on the wall clock.
            if (scene) {
                scene->waitUntilStill();
            }
        }
    }
    QQuickItem *item(const QString &name) const {
        return findVisible(scene->window->contentItem(), name);
    }
    // Waits for the visible item of that name.
    QQuickItem *waitFor(const QString &name) {
        QQuickItem *found = nullptr;
        static_cast<void>(QTest::qWaitFor(
            [&] {
                runQueuedWork();
                found = item(name);
                return found != nullptr;
            },
            3000));
        return found;
    }
    void tap(QQuickItem *target) {
        ASSERT_NE(target, nullptr);
        const QPointF centre =
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(scene->window, Qt::LeftButton, {}, centre.toPoint());
        settle();
    }
    void tap(const QString &name) {
        QQuickItem *const target = waitFor(name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        tap(target);
    }
    void type(const QString &text) {
        for (const QChar character : text) {
            QTest::keyClick(scene->window, character.toLatin1());
        }
        settle();
    }
    const std::vector<ZerezozuCore::Zerezozu> &stored() const {
        return container->zerezozuStore()->userData().zerezozuList();
    }
    QString captureName(const char *screen) const {
        return QStringLiteral("%1-%2").arg(QLatin1String(screen), QLatin1String(GetParam().name));
    }

    TemporaryStorage storage;
    ZerezozuCore::VirtualScheduler scheduler;
    std::unique_ptr<AppContainer> container;
    std::unique_ptr<PresentationScene> scene;
};

// The list's create button opens the library; a template card opens the editor on a new copy
// of that template, which save stores; the blank option opens an empty decision; a stored
// decision's edit button edits it in place.
TEST_P(TemplateFlow, createFromATemplateOrBlankAndEditOne) {
    const std::size_t before = stored().size();
    tap(QStringLiteral("createButton"));
    QQuickItem *const card = waitFor(QStringLiteral("templateCard"));
    ASSERT_NE(card, nullptr);
    scene->capture(captureName("template-library"));
    tap(card);

    QQuickItem *const nameField = waitFor(QStringLiteral("nameField"));
    ASSERT_NE(nameField, nullptr);
    EXPECT_EQ(item(QStringLiteral("templateCard")), nullptr) << "the library closed first";
    const QString templateName = nameField->property("text").toString();
    EXPECT_FALSE(templateName.isEmpty());
    scene->capture(captureName("template-editor"));
    tap(QStringLiteral("saveButton"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            runQueuedWork();
            return stored().size() == before + 1;
        },
        3000));
    const ZerezozuCore::Zerezozu fromTemplate = stored().back();
    EXPECT_EQ(QString::fromStdString(fromTemplate.name()), templateName);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return item(QStringLiteral("saveButton")) == nullptr; }, 3000))
        << "the editor closed";

    // The blank option: an empty decision with two empty options.
    tap(QStringLiteral("createButton"));
    tap(QStringLiteral("templateBlankButton"));
    QQuickItem *const blankName = waitFor(QStringLiteral("nameField"));
    ASSERT_NE(blankName, nullptr);
    EXPECT_EQ(blankName->property("text").toString(), QString());
    blankName->forceActiveFocus();
    type(QStringLiteral("Weekend"));
    QQuickItem *const firstOption = waitFor(QStringLiteral("optionNameField"));
    ASSERT_NE(firstOption, nullptr);
    firstOption->forceActiveFocus();
    type(QStringLiteral("Hike"));
    QTest::keyClick(scene->window, Qt::Key_Return);
    type(QStringLiteral("Museum"));
    tap(QStringLiteral("saveButton"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            runQueuedWork();
            return stored().size() == before + 2;
        },
        3000));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return item(QStringLiteral("saveButton")) == nullptr; }, 3000));
    const auto blank = std::find_if(stored().begin(), stored().end(), [](const auto &zerezozu) {
        return zerezozu.name() == "Weekend";
    });
    ASSERT_NE(blank, stored().end());
    ASSERT_EQ(blank->options().size(), 2u);
    EXPECT_EQ(blank->options()[1].name(), "Museum");
    EXPECT_NE(blank->id(), fromTemplate.id());

    // Editing a stored decision keeps its id.
    settle();
    const std::size_t count = stored().size();
    tap(QStringLiteral("rowEditButton"));
    QQuickItem *const editedName = waitFor(QStringLiteral("nameField"));
    ASSERT_NE(editedName, nullptr);
    const QString originalName = editedName->property("text").toString();
    const auto original = std::find_if(stored().begin(), stored().end(), [&](const auto &zerezozu) {
        return QString::fromStdString(zerezozu.name()) == originalName;
    });
    ASSERT_NE(original, stored().end());
    const std::string editedId = original->id();
    editedName->forceActiveFocus();
    type(QStringLiteral("!"));
    tap(QStringLiteral("saveButton"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            runQueuedWork();
            const auto found =
                std::find_if(stored().begin(), stored().end(),
                             [&](const auto &zerezozu) { return zerezozu.id() == editedId; });
            return found != stored().end() &&
                   QString::fromStdString(found->name()) == originalName + QStringLiteral("!");
        },
        3000));
    EXPECT_EQ(stored().size(), count);

    // Picking a decision shows its wheel; the wheel's edit button edits that decision, and
    // leaving without a change closes the editor at once and stores nothing.
    tap(QStringLiteral("zerezozuRow0"));
    const std::optional<std::string> selected =
        container->zerezozuStore()->userData().selectedZerezozuID();
    ASSERT_TRUE(selected.has_value());
    const auto shown = std::find_if(stored().begin(), stored().end(), [&](const auto &zerezozu) {
        return zerezozu.id() == *selected;
    });
    ASSERT_NE(shown, stored().end());
    const std::string shownName = shown->name();
    tap(QStringLiteral("editButton"));
    QQuickItem *const wheelEditedName = waitFor(QStringLiteral("nameField"));
    ASSERT_NE(wheelEditedName, nullptr);
    EXPECT_EQ(wheelEditedName->property("text").toString().toStdString(), shownName);
    scene->capture(captureName("wheel-editor"));
    tap(QStringLiteral("cancelButton"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return item(QStringLiteral("nameField")) == nullptr; }, 3000))
        << "an unchanged editor closes at once";
    EXPECT_EQ(stored().size(), count);
}

INSTANTIATE_TEST_SUITE_P(
    SizesAndSchemes, TemplateFlow,
    ::testing::Values(FlowCase{"phone_light", {390, 844}, Platform::Appearance::ColorScheme::light},
                      FlowCase{
                          "tablet_dark", {1024, 1366}, Platform::Appearance::ColorScheme::dark}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

} // namespace
