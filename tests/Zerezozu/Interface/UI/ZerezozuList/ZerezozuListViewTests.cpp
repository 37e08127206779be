#include "ListTestSupport.h"
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Interface/Resources/Translations.h"
#include "Zerezozu/Interface/UI/Common/Look.h"
#include "Zerezozu/Interface/UI/ZerezozuList/ZerezozuListViewModel.h"
#include "ZerezozuCore/Scheduler.h"
#include "ZerezozuCore/SortType.h"
#include "tests/Support/Eventually.h"
#include "tests/Support/PresentationScene.h"

#include <QLocale>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace ListTest;
using ZerezozuCore::Zerezozu;

namespace {

const QByteArray listContent = R"(
    ZerezozuListView {
        objectName: "listView"
        anchors.fill: parent
    }
)";

class ListViewTest : public ::testing::Test {
protected:
    // The toasts of the screen time themselves on the main scheduler.
    void SetUp() override {
        ZerezozuCore::setMainScheduler(&stores.scheduler);
        ASSERT_TRUE(scene.window);
        view = scene.find(QStringLiteral("listView"));
        ASSERT_NE(view, nullptr);
        view->setProperty("zerezozuStore", QVariant::fromValue(stores.store.get()));
        view->setProperty("preferenceStore", QVariant::fromValue(stores.preferences.get()));
        viewModel = view->property("viewModel").value<ZerezozuListViewModel *>();
        ASSERT_NE(viewModel, nullptr);
        viewModel->setWidgetCenter(widgets);
    }
    void TearDown() override { ZerezozuCore::setMainScheduler(nullptr); }

    void grabBoth(const QString &name) { scene.captureBoth(name); }

    QQuickItem *row(int index) const {
        return scene.find(QStringLiteral("zerezozuRow") + QString::number(index));
    }
    // The names of the shown rows, as the rows show them.
    std::vector<std::string> shownNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < viewModel->decisions()->count(); ++i) {
            QQuickItem *shown = row(i);
            if (!shown) {
                ADD_FAILURE() << "no row " << i;
                break;
            }
            names.push_back(findInTree<QQuickItem>(shown, QStringLiteral("zerezozuName"))
                                ->property("text")
                                .toString()
                                .toStdString());
        }
        return names;
    }
    // Opens a row's swipe actions with a leftward drag on its card.
    void swipeOpen(QQuickItem *swiped) { ASSERT_TRUE(scene.swipeOpen(swiped, 0.7, 240)); }

    void installSample(std::optional<std::string> filter = std::nullopt) {
        const std::vector<std::string> keys = ranks(8);
        Zerezozu lunch = decision("A", keys[0], std::vector<std::string>{"T1", "T2", "T3"},
                                  "What should we have for lunch today? Something quick and cheap "
                                  "near the office",
                                  {"Pizza", "Sushi", "Tacos", "Noodles"});
        lunch.setIcon("🍜");
        Zerezozu cafe =
            decision("B", keys[1], std::vector<std::string>{"T1"}, "Café or tea?", {"Café", "Tea"});
        cafe.setIcon("☕️");
        Zerezozu movie = decision("C", keys[2], std::nullopt, "Movie night", {"A", "B", "C"});
        Zerezozu chores = decision("D", keys[3], std::vector<std::string>{"T2"},
                                   "Who does the dishes", {"Me", "You"});
        chores.setIcon("🧽");
        stores.install({lunch, cafe, movie, chores},
                       {tag("T1", keys[4], "#ff453a"), tag("T2", keys[5], "#0d84fe"),
                        tag("T3", keys[6], "#2fd058"), tag("T4", keys[7])},
                       std::move(filter));
        stores.store->dispatch(ZerezozuStoreAction::makeKeyZerezozu("B"));
    }

    std::shared_ptr<Platform::Widgets::RecordingWidgetCenter> widgets =
        std::make_shared<Platform::Widgets::RecordingWidgetCenter>();
    Stores stores;
    PresentationScene scene{listContent, {.virtualTime = false}};
    QQuickItem *view = nullptr;
    ZerezozuListViewModel *viewModel = nullptr;
};

TEST_F(ListViewTest, RendersTheListWithChips) {
    installSample();
    grabBoth(QStringLiteral("list-data"));
    EXPECT_EQ(viewModel->decisions()->count(), 4);
    QQuickItem *chips = scene.find(QStringLiteral("tagFilterBar"));
    ASSERT_NE(chips, nullptr);
    EXPECT_TRUE(chips->isVisible());
    EXPECT_FALSE(scene.find(QStringLiteral("emptyState"))->isVisible());
}

// Each row counts its options in the language's own words, the number filled in.
TEST_F(ListViewTest, RowsCountTheirOptionsInEnglishAndChinese) {
    installSample();
    struct Case {
        QLocale::Language language;
        const char *lunch; // four options
        const char *cafe;  // two
        const char *name;
    };
    const Case cases[] = {
        {QLocale::English, "4 options", "2 options", "list-rows-en"},
        {QLocale::Chinese, "4 个选项", "2 个选项", "list-rows-zh"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Translations::install(QLocale(c.language)));
        qmlEngine(view)->retranslate();
        PresentationScene::settle();
        // Empty while the row or its count is not made yet.
        const auto countOf = [&](int index) {
            QQuickItem *shown = row(index);
            QQuickItem *count =
                shown ? findInTree<QQuickItem>(shown, QStringLiteral("zerezozuOptionCount"))
                      : nullptr;
            return count ? count->property("text").toString() : QString();
        };
        // The retranslated texts reach the rows over the next frames, later under load.
        EXPECT_TRUE(eventually([&] {
            return countOf(0) == QString::fromUtf8(c.lunch) &&
                   countOf(1) == QString::fromUtf8(c.cafe);
        }));
        EXPECT_EQ(countOf(0), QString::fromUtf8(c.lunch));
        EXPECT_EQ(countOf(1), QString::fromUtf8(c.cafe));
        scene.captureBoth(QString::fromLatin1(c.name));
    }
    Translations::remove();
    qmlEngine(view)->retranslate();
}

TEST_F(ListViewTest, RendersBothEmptyStates) {
    grabBoth(QStringLiteral("list-empty"));
    QQuickItem *empty = scene.find(QStringLiteral("emptyState"));
    ASSERT_TRUE(empty->isVisible());
    QQuickItem *demo = scene.find(QStringLiteral("demoWheelButton"));
    ASSERT_TRUE(demo->isVisible());
    QSignalSpy selected(view, SIGNAL(zerezozuSelected()));
    scene.tap(demo);
    EXPECT_EQ(selected.count(), 1);
    EXPECT_TRUE(stores.store->userData().zerezozuList().empty());

    installSample("T4");
    grabBoth(QStringLiteral("list-empty-tag"));
    EXPECT_TRUE(empty->isVisible());
    EXPECT_FALSE(demo->isVisible());
}

TEST_F(ListViewTest, TappingARowSelectsItAndTheMenuDeletesWithoutAsking) {
    installSample();
    scene.waitForFrame();
    QSignalSpy selected(view, SIGNAL(zerezozuSelected()));
    scene.tap(row(2));
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(stores.store->userData().selectedZerezozuID(), std::optional<std::string>("C"));
    // The outline follows the selection.
    auto outlineOf = [](QQuickItem *shown) {
        return findInTree<QQuickItem>(shown, QStringLiteral("selectionOutline"))
            ->property("border")
            .value<QObject *>()
            ->property("color")
            .value<QColor>();
    };
    EXPECT_EQ(outlineOf(row(2)), Look::shared().accent());
    EXPECT_EQ(outlineOf(row(1)).alpha(), 0);

    // The long press opens the menu of every action; its delete does not ask.
    auto *menu = findInTree<QObject>(row(0), QStringLiteral("rowContextMenu"));
    ASSERT_NE(menu, nullptr);
    scene.longPress(row(0), [menu] { return menu->property("visible").toBool(); });
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(eventually([&] { return menu->property("opened").toBool(); }));
    grabBoth(QStringLiteral("list-context-menu"));
    scene.tap(findInTree<QQuickItem>(row(0), QStringLiteral("rowMenuDelete")));
    PresentationScene::settle();
    EXPECT_FALSE(stores.store->userData().zerezozu("A"));
    EXPECT_EQ(viewModel->decisions()->count(), 3);
}

// A right click opens the row's menu where the pointer is, and does nothing else: the decision
// is neither opened nor selected.
TEST_F(ListViewTest, ARightClickOnlyOpensTheMenu) {
    installSample();
    scene.waitForFrame();
    QSignalSpy selected(view, SIGNAL(zerezozuSelected()));
    auto *menu = findInTree<QObject>(row(2), QStringLiteral("rowContextMenu"));
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(scene.window, Qt::RightButton, {}, scene.centreOf(row(2)));
    ASSERT_TRUE(eventually([&] { return menu->property("opened").toBool(); }));
    PresentationScene::settle();
    EXPECT_EQ(selected.count(), 0);
    EXPECT_EQ(stores.store->userData().selectedZerezozuID(), std::optional<std::string>("B"));
}

TEST_F(ListViewTest, TheSwipeShowsItsActionsAndItsDeleteAsksFirst) {
    installSample();
    scene.waitForFrame();
    QQuickItem *swiped = row(1); // B
    swipeOpen(swiped);
    grabBoth(QStringLiteral("list-swipe"));
    QQuickItem *remove = findInTree<QQuickItem>(swiped, QStringLiteral("rowSwipeDelete"));
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(findInTree<QQuickItem>(swiped, QStringLiteral("rowSwipeShare"))->isVisible());
    EXPECT_EQ(findInTree<QQuickItem>(swiped, QStringLiteral("rowSwipeMore"))->isVisible(),
              Look::isAtLeast(18));

    scene.tap(remove);
    auto *confirmation = findInTree<QObject>(swiped, QStringLiteral("rowDeleteConfirmation"));
    ASSERT_TRUE(eventually([&] { return confirmation->property("opened").toBool(); }));
    grabBoth(QStringLiteral("list-delete-confirmation"));
    EXPECT_TRUE(stores.store->userData().zerezozu("B")); // asked, not yet deleted
    scene.tap(findInTree<QQuickItem>(swiped, QStringLiteral("cancelDeleteButton")));
    ASSERT_TRUE(eventually([&] { return !confirmation->property("visible").toBool(); }));
    EXPECT_TRUE(stores.store->userData().zerezozu("B"));

    // The card is tapped the moment the swipe has closed, while the row still counts itself
    // swiped open; the tap picks the decision, and the row swipes again at once.
    QObject *swipe = swiped->property("swipe").value<QObject *>();
    ASSERT_TRUE(eventually([&] {
        scene.window->update();
        return swipe->property("position").toDouble() == 0;
    }));
    QSignalSpy selected(view, SIGNAL(zerezozuSelected()));
    scene.tap(swiped);
    EXPECT_EQ(selected.count(), 1);
    swipeOpen(swiped);
    scene.tap(findInTree<QQuickItem>(swiped, QStringLiteral("rowSwipeDelete")));
    confirmation = findInTree<QObject>(swiped, QStringLiteral("rowDeleteConfirmation"));
    ASSERT_TRUE(eventually([&] { return confirmation->property("opened").toBool(); }));
    scene.tap(findInTree<QQuickItem>(swiped, QStringLiteral("confirmDeleteButton")));
    PresentationScene::settle();
    EXPECT_FALSE(stores.store->userData().zerezozu("B"));
    // The selected decision went; the others stay.
    EXPECT_EQ(viewModel->decisions()->count(), 3);
}

TEST_F(ListViewTest, TheMenusDuplicateADecision) {
    installSample();
    scene.waitForFrame();
    auto *menu = findInTree<QObject>(row(2), QStringLiteral("rowContextMenu"));
    ASSERT_NE(menu, nullptr);
    scene.longPress(row(2), [menu] { return menu->property("visible").toBool(); }); // C
    ASSERT_TRUE(eventually([&] { return menu->property("opened").toBool(); }));
    grabBoth(QStringLiteral("list-row-menu"));
    scene.tap(findInTree<QQuickItem>(row(2), QStringLiteral("rowMenuDuplicate")));
    PresentationScene::settle();
    ASSERT_EQ(stores.store->userData().zerezozuList().size(), 5u);
    scene.waitForFrame();
    const std::vector<std::string> names = shownNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Movie night"), 2);

    if (Look::isAtLeast(18)) {
        swipeOpen(row(3)); // D
        scene.tap(findInTree<QQuickItem>(row(3), QStringLiteral("rowSwipeMore")));
        auto *more = findInTree<QObject>(row(3), QStringLiteral("rowMoreMenu"));
        ASSERT_TRUE(eventually([&] { return more->property("opened").toBool(); }));
        grabBoth(QStringLiteral("list-swipe-more"));
        scene.tap(findInTree<QQuickItem>(row(3), QStringLiteral("rowMoreDuplicate")));
        PresentationScene::settle();
        EXPECT_EQ(stores.store->userData().zerezozuList().size(), 6u);
    }
}

// Once the "more" menu has done its work the swipe closes fully: nothing of its buttons shows,
// not even at the card's rounded corners, where the card does not cover them.
TEST_F(ListViewTest, AfterTheMoreMenuTheSwipeClosesWithoutASliverOfItsButtons) {
    installSample();
    scene.waitForFrame();
    QQuickItem *const swiped = row(3); // D
    const QPointer<QQuickItem> guard(swiped);
    const QColor cornerBefore = [&] {
        const QImage frame = scene.window->grabWindow();
        return frame.pixelColor(swiped->mapToScene(QPointF(swiped->width() - 18, 6)).toPoint());
    }();
    swipeOpen(swiped);
    QQuickItem *const last =
        findInTree<QQuickItem>(swiped, Look::isAtLeast(18) ? QStringLiteral("rowSwipeMore")
                                                           : QStringLiteral("rowSwipeShare"));
    ASSERT_NE(last, nullptr);
    if (Look::isAtLeast(18)) {
        scene.tap(last);
        auto *more = findInTree<QObject>(swiped, QStringLiteral("rowMoreMenu"));
        ASSERT_TRUE(eventually([&] { return more->property("opened").toBool(); }));
        scene.tap(findInTree<QQuickItem>(swiped, QStringLiteral("rowMoreDuplicate")));
    } else {
        scene.tap(last);
    }
    PresentationScene::settle();
    ASSERT_FALSE(guard.isNull());
    QObject *const swipe = swiped->property("swipe").value<QObject *>();
    ASSERT_TRUE(eventually([&] { return swipe->property("position").toDouble() == 0; }));
    scene.waitForFrame();
    const QImage frame = scene.window->grabWindow();
    // Just inside the card's top trailing corner, where the rounding leaves the row bare.
    const QColor corner =
        frame.pixelColor(swiped->mapToScene(QPointF(swiped->width() - 18, 6)).toPoint());
    EXPECT_EQ(corner, cornerBefore)
        << "a sliver of the swipe's buttons shows: " << corner.name().toStdString();
}

TEST_F(ListViewTest, DraggingTheHandleReordersTheList) {
    installSample();
    scene.waitForFrame();
    ASSERT_TRUE(viewModel->canReorder());
    // D's handle, up past A: D goes first.
    QQuickItem *handle = findInTree<QQuickItem>(row(3), QStringLiteral("rowReorderHandle"));
    ASSERT_NE(handle, nullptr);
    const int up = static_cast<int>(row(0)->mapToScene(QPointF(0, 0)).y() -
                                    row(3)->mapToScene(QPointF(0, 0)).y()) -
                   10;
    scene.drag(scene.centreOf(handle), QPoint(0, up));
    PresentationScene::settle();
    EXPECT_EQ(stores.customOrder(), (std::vector<std::string>{"D", "A", "B", "C"}));
    EXPECT_EQ(shownNames().front(), "Who does the dishes");

    // A's handle, down past the last row: A goes last.
    scene.waitUntilStill(); // the rows settle in their new places
    handle = findInTree<QQuickItem>(row(1), QStringLiteral("rowReorderHandle"));
    scene.drag(scene.centreOf(handle), QPoint(0, 400));
    PresentationScene::settle();
    EXPECT_EQ(stores.customOrder(), (std::vector<std::string>{"D", "B", "C", "A"}));
}

TEST_F(ListViewTest, TheSearchFieldFindsWithoutAccentsAndOverAllTags) {
    installSample("T2"); // filtered to A and D, which the search does not keep to
    scene.waitForFrame();
    ASSERT_EQ(viewModel->decisions()->count(), 2);
    auto *field = scene.find(QStringLiteral("searchField"));
    scene.tap(field);
    EXPECT_TRUE(viewModel->isSearching());
    EXPECT_FALSE(scene.find(QStringLiteral("tagFilterBar"))->isVisible());
    EXPECT_FALSE(scene.find(QStringLiteral("actionBar"))->isVisible());
    scene.type(QStringLiteral("cafe"));
    EXPECT_EQ(viewModel->searchText(), QStringLiteral("cafe"));
    scene.waitForFrame();
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"Café or tea?"}));
    grabBoth(QStringLiteral("list-search"));

    scene.type(QStringLiteral("zzz"));
    scene.waitForFrame();
    EXPECT_TRUE(scene.find(QStringLiteral("emptyState"))->isVisible());
    EXPECT_FALSE(scene.find(QStringLiteral("demoWheelButton"))->isVisible());
    grabBoth(QStringLiteral("list-search-nothing"));

    scene.tap(scene.find(QStringLiteral("searchCancel")));
    EXPECT_FALSE(viewModel->isSearching());
    EXPECT_EQ(viewModel->searchText(), QString());
    EXPECT_EQ(viewModel->decisions()->count(), 2);
    EXPECT_TRUE(scene.find(QStringLiteral("tagFilterBar"))->isVisible());
}

// Escape in the search field ends the search as Cancel does: the text goes, the whole list is
// back, and the field lets the focus go.
TEST_F(ListViewTest, EscapeInTheSearchFieldEndsTheSearch) {
    installSample();
    scene.waitForFrame();
    QQuickItem *field = scene.find(QStringLiteral("searchField"));
    scene.tap(field);
    scene.type(QStringLiteral("cafe"));
    ASSERT_EQ(viewModel->decisions()->count(), 1);
    QTest::keyClick(scene.window, Qt::Key_Escape);
    EXPECT_FALSE(viewModel->isSearching());
    EXPECT_EQ(viewModel->searchText(), QString());
    EXPECT_EQ(viewModel->decisions()->count(), 4);
    EXPECT_FALSE(field->hasActiveFocus());
}

TEST_F(ListViewTest, AChipFiltersTheListByItsTag) {
    installSample();
    scene.waitForFrame();
    QQuickItem *chip = scene.find(QStringLiteral("tagChip2")); // T2, after "all" and T1
    ASSERT_NE(chip, nullptr);
    scene.tap(chip);
    EXPECT_EQ(stores.store->userData().selectedTagID(), std::optional<std::string>("T2"));
    scene.waitForFrame();
    EXPECT_EQ(shownNames(),
              (std::vector<std::string>{"What should we have for lunch today? Something quick and "
                                        "cheap near the office",
                                        "Who does the dishes"}));
    // The chips are made again from the store's data.
    chip = scene.find(QStringLiteral("tagChip2"));
    EXPECT_TRUE(chip->property("selected").toBool());
    EXPECT_FALSE(scene.find(QStringLiteral("tagChip0"))->property("selected").toBool());
    grabBoth(QStringLiteral("list-filtered"));
    scene.tap(chip); // the chosen chip stays chosen
    EXPECT_EQ(stores.store->userData().selectedTagID(), std::optional<std::string>("T2"));
    scene.tap(scene.find(QStringLiteral("tagChip0")));
    EXPECT_EQ(viewModel->decisions()->count(), 4);
}

TEST_F(ListViewTest, TheSortMenuSortsByEachKindAndTogglesTheCurrentOne) {
    using ZerezozuCore::SortOrder;
    using ZerezozuCore::SortType;
    installSample();
    scene.waitForFrame();
    struct Choice {
        int item;
        SortType expected;
    };
    // Menu order: name, created, modified, recently used, manual.
    const Choice choices[] = {
        {0, SortType::name(SortOrder::forward)},
        {0, SortType::name(SortOrder::reverse)},
        {1, SortType::createdAt(SortOrder::forward)},
        {1, SortType::createdAt(SortOrder::reverse)},
        {2, SortType::updatedAt(SortOrder::forward)},
        {3, SortType::lastUsedAt(SortOrder::reverse)},
        {3, SortType::lastUsedAt(SortOrder::forward)},
        {4, SortType::custom()},
        {4, SortType::custom()},
    };
    std::size_t reloads = widgets->reloadCount();
    bool grabbed = false;
    for (const Choice &choice : choices) {
        SCOPED_TRACE(choice.item);
        scene.tap(scene.find(QStringLiteral("sortButton")));
        auto *menu = scene.find<QObject>(QStringLiteral("sortMenu"));
        ASSERT_TRUE(eventually([&] { return menu->property("opened").toBool(); }));
        if (!grabbed) {
            grabBoth(QStringLiteral("list-sort-menu"));
            grabbed = true;
        }
        QQuickItem *item = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, item),
                                  Q_ARG(int, choice.item));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->objectName(),
                  QStringLiteral("sortMenuItem") + QString::number(choice.item));
        scene.tap(item);
        ASSERT_TRUE(eventually([&] { return !menu->property("visible").toBool(); }));
        EXPECT_EQ(stores.preferences->preference().wheelSortBy(), choice.expected);
        EXPECT_EQ(widgets->reloadCount(), ++reloads); // also when nothing changed
        scene.waitForFrame();
        if (choice.expected == SortType::name(SortOrder::forward)) {
            EXPECT_EQ(shownNames().front(), "Café or tea?");
            EXPECT_FALSE(viewModel->canReorder());
            EXPECT_FALSE(findInTree<QQuickItem>(row(0), QStringLiteral("rowReorderHandle"))
                             ->parentItem()
                             ->isVisible());
        } else if (choice.expected == SortType::name(SortOrder::reverse)) {
            EXPECT_EQ(shownNames().front(), "Who does the dishes");
        }
    }
    EXPECT_TRUE(viewModel->canReorder());
}

TEST_F(ListViewTest, TheTagSheetSavesTheChosenTags) {
    installSample();
    scene.waitForFrame();
    auto *menu = findInTree<QObject>(row(2), QStringLiteral("rowContextMenu"));
    ASSERT_NE(menu, nullptr);
    scene.longPress(row(2),
                    [menu] { return menu->property("visible").toBool(); }); // C, without tags
    ASSERT_TRUE(eventually([&] { return menu->property("opened").toBool(); }));
    scene.tap(findInTree<QQuickItem>(row(2), QStringLiteral("rowMenuTag")));
    scene.waitForFrame();
    QQuickItem *sheet = scene.find(QStringLiteral("tagSheet"));
    ASSERT_NE(sheet, nullptr);
    scene.capture(QStringLiteral("list-tag-sheet"));
    scene.tap(findInTree<QQuickItem>(sheet, QStringLiteral("tagCell1"))); // T2
    grabBoth(QStringLiteral("list-tag-sheet-chosen"));
    scene.tap(scene.find(QStringLiteral("tagCloseButton")));
    PresentationScene::settle();
    EXPECT_EQ(stores.store->userData().zerezozu("C")->tags(),
              std::optional(std::vector<std::string>{"T2"}));
    EXPECT_FALSE(viewModel->isTagging());
}

TEST(ListViewLegacySearch, TheToolbarButtonOpensTheBar) {
    Platform::PlatformInfo::setSystemVersion(Platform::SystemVersion{16, 4, 0});
    {
        Stores stores;
        PresentationScene scene{listContent, {.virtualTime = false}};
        QQuickItem *view = scene.find(QStringLiteral("listView"));
        view->setProperty("zerezozuStore", QVariant::fromValue(stores.store.get()));
        view->setProperty("preferenceStore", QVariant::fromValue(stores.preferences.get()));
        auto *viewModel = view->property("viewModel").value<ZerezozuListViewModel *>();
        const std::vector<std::string> keys = ranks(2);
        stores.install({decision("A", keys[0], std::nullopt, "Café"), decision("B", keys[1])});
        scene.tap(scene.find(QStringLiteral("legacySearchButton")));
        EXPECT_TRUE(viewModel->isSearching());
        viewModel->setSearchText(QStringLiteral("cafe"));
        scene.capture(QStringLiteral("list-legacy-search"));
        Look::shared().setColorSchemeOverride(Platform::Appearance::ColorScheme::dark);
        scene.capture(QStringLiteral("list-legacy-search-dark"));
        Look::shared().setColorSchemeOverride(std::nullopt);
        EXPECT_EQ(viewModel->decisions()->count(), 1);
        scene.tap(scene.find(QStringLiteral("legacySearchCancel")));
        EXPECT_FALSE(viewModel->isSearching());
        EXPECT_EQ(viewModel->searchText(), QString());

        // Escape in its field, which has the focus from the start, ends it the same way.
        scene.tap(scene.find(QStringLiteral("legacySearchButton")));
        ASSERT_TRUE(eventually([&] {
            const QQuickItem *field = scene.find(QStringLiteral("legacySearchField"));
            return field && field->hasActiveFocus();
        }));
        scene.type(QStringLiteral("cafe"));
        EXPECT_EQ(viewModel->decisions()->count(), 1);
        QTest::keyClick(scene.window, Qt::Key_Escape);
        EXPECT_FALSE(viewModel->isSearching());
        EXPECT_EQ(viewModel->searchText(), QString());
        EXPECT_EQ(viewModel->decisions()->count(), 2);
    }
    Platform::PlatformInfo::setSystemVersion(std::nullopt);
}

} // namespace
