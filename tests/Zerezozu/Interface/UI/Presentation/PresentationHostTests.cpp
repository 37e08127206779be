#include "Zerezozu/Interface/UI/Presentation/AlertController.h"
#include "Zerezozu/Interface/UI/Presentation/PresentationDelegate.h"
#include "Zerezozu/Interface/UI/Presentation/PresentedScreen.h"
#include "Zerezozu/Interface/UI/Presentation/UIApplication+Utils.h"
#include "tests/Support/PresentationScene.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A screen whose content is one plain item, and a record of every lifecycle signal it sends.
struct TracedScreen {
    explicit TracedScreen(const QString &name,
                          PresentedScreen::Style style = PresentedScreen::Style::Sheet)
        : screen(std::make_unique<PresentedScreen>(name, std::make_unique<QQuickItem>(), style)) {
        PresentedScreen *const raw = screen.get();
        auto trace = [this](const char *event) {
            return [this, event] { events.push_back(event); };
        };
        QObject::connect(raw, &PresentedScreen::loaded, &context, trace("loaded"));
        QObject::connect(raw, &PresentedScreen::willAppear, &context, trace("willAppear"));
        QObject::connect(raw, &PresentedScreen::didAppear, &context, trace("didAppear"));
        QObject::connect(raw, &PresentedScreen::willDisappear, &context, trace("willDisappear"));
        QObject::connect(raw, &PresentedScreen::didDisappear, &context, trace("didDisappear"));
        QObject::connect(raw, &PresentedScreen::releasing, &context, trace("releasing"));
        pointer = raw;
    }

    std::unique_ptr<PresentedScreen> screen;
    QPointer<PresentedScreen> pointer;
    std::vector<std::string> events;
    // Ends the tracing when the record goes, even if the screen lives on.
    QObject context;
};

class RefusingDelegate : public PresentationDelegate {
public:
    bool presentationShouldDismiss(PresentedScreen *) override {
        ++asked;
        return allow;
    }
    void presentationDidAttemptToDismiss(PresentedScreen *) override { ++refused; }

    bool allow = false;
    int asked = 0;
    int refused = 0;
};

using Events = std::vector<std::string>;

} // namespace

TEST(PresentationHost, ASheetReportsEveryStepOfItsLifeInOrder) {
    PresentationScene scene;
    ASSERT_NE(scene.host, nullptr);
    TracedScreen sheet(QStringLiteral("Sheet"));

    ASSERT_TRUE(scene.host->present(std::move(sheet.screen), scene.host->rootScreen(), false));
    EXPECT_EQ(sheet.events, (Events{"loaded", "willAppear", "didAppear"}));
    EXPECT_EQ(scene.host->topScreen(), sheet.pointer);
    EXPECT_EQ(sheet.pointer->presentingScreen(), scene.host->rootScreen());
    EXPECT_EQ(scene.host->rootScreen()->presentedScreen(), sheet.pointer);
    EXPECT_EQ(UIApplication::topViewController(), sheet.pointer);

    sheet.pointer->dismiss(false);
    EXPECT_EQ(scene.host->topScreen(), scene.host->rootScreen());
    PresentationScene::settle();
    EXPECT_TRUE(sheet.pointer.isNull()) << "a dismissed screen is released";
    EXPECT_EQ(sheet.events, (Events{"loaded", "willAppear", "didAppear", "willDisappear",
                                    "didDisappear", "releasing"}));
}

TEST(PresentationHost, AnimatedScreensReportAppearingOnlyOnceTheyAreInPlace) {
    PresentationScene scene;
    TracedScreen sheet(QStringLiteral("Sheet"), PresentedScreen::Style::FullScreen);
    scene.host->present(std::move(sheet.screen), scene.host->rootScreen(), true);
    EXPECT_EQ(sheet.events, (Events{"loaded", "willAppear"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sheet.events.size() == 3; }, 3000));
    EXPECT_EQ(sheet.pointer->phase(), PresentedScreen::Phase::Shown);

    sheet.pointer->dismiss(true);
    // On its way out a screen no longer counts as the top-most one.
    EXPECT_TRUE(sheet.pointer->isBeingDismissed());
    EXPECT_EQ(UIApplication::topViewController(), scene.host->rootScreen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return sheet.pointer.isNull(); }, 3000));
    EXPECT_EQ(sheet.events.back(), "releasing");
}

TEST(PresentationHost, DismissingFollowsTheChainOfPresentations) {
    PresentationScene scene;
    TracedScreen first(QStringLiteral("First"));
    TracedScreen second(QStringLiteral("Second"));
    TracedScreen third(QStringLiteral("Third"));
    std::vector<std::string> order;
    for (TracedScreen *each : {&first, &second, &third}) {
        QObject::connect(
            each->screen.get(), &PresentedScreen::willDisappear, &each->context,
            [&order, name = each->screen->name()] { order.push_back(name.toStdString()); });
    }
    scene.host->present(std::move(first.screen), scene.host->rootScreen(), false);
    first.pointer->present(std::move(second.screen), false);
    second.pointer->present(std::move(third.screen), false);
    ASSERT_EQ(scene.host->presentedScreens().size(), 3);

    // A screen that presents another dismisses what it presents, not itself.
    second.pointer->dismiss(false);
    EXPECT_EQ(order, (Events{"Third"}));
    EXPECT_EQ(scene.host->topScreen(), second.pointer);

    // Dismissing from the root takes everything down, the top-most first.
    scene.host->rootScreen()->dismiss(false);
    EXPECT_EQ(order, (Events{"Third", "Second", "First"}));
    EXPECT_EQ(scene.host->topScreen(), scene.host->rootScreen());
    PresentationScene::settle();
    EXPECT_TRUE(scene.host->presentedScreens().isEmpty());
}

TEST(PresentationHost, AScreenPresentedUnderAnAlertLeavesTheAlertOnTop) {
    PresentationScene scene;
    auto alert =
        std::make_unique<AlertController>(QStringLiteral("Title"), QStringLiteral("Message"));
    alert->addAction({QStringLiteral("OK"), AlertAction::Style::Default, {}});
    const QPointer<PresentedScreen> alertPointer = alert.get();
    scene.host->present(std::move(alert), scene.host->rootScreen(), false);

    EXPECT_EQ(scene.host->presenterForNewScreen(), scene.host->rootScreen());
    TracedScreen sheet(QStringLiteral("Sheet"));
    scene.host->present(std::move(sheet.screen), scene.host->presenterForNewScreen(), false);

    EXPECT_EQ(scene.host->presentedScreens(),
              (QList<PresentedScreen *>{sheet.pointer, alertPointer.data()}));
    EXPECT_EQ(alertPointer->presentingScreen(), sheet.pointer);
    EXPECT_EQ(scene.host->topScreen(), alertPointer);
}

TEST(PresentationHost, ASheetKeepsTapsFromTheScreenBelow) {
    PresentationScene scene;
    scene.tapCentre();
    ASSERT_EQ(scene.buttonTaps(), 1);

    TracedScreen sheet(QStringLiteral("Sheet"));
    scene.host->present(std::move(sheet.screen), scene.host->rootScreen(), false);
    scene.tapCentre();
    EXPECT_EQ(scene.buttonTaps(), 1);
    EXPECT_EQ(sheet.pointer->phase(), PresentedScreen::Phase::Shown);
}

TEST(PresentationHost, TappingBesideASheetAsksItsDelegateBeforeDismissing) {
    PresentationScene scene;
    TracedScreen sheet(QStringLiteral("Sheet"));
    RefusingDelegate delegate;
    sheet.screen->setDismissalDelegate(&delegate);
    scene.host->present(std::move(sheet.screen), scene.host->rootScreen(), false);
    QSignalSpy springBack(sheet.pointer.data(), &PresentedScreen::interactiveDismissalRefused);

    // The dimmed strip above the sheet.
    const QPoint beside(scene.window->width() / 2, 10);
    scene.tap(beside);
    scene.tap(beside);
    EXPECT_EQ(delegate.asked, 2);
    EXPECT_EQ(delegate.refused, 2) << "told once per refused attempt";
    EXPECT_EQ(springBack.count(), 2);
    EXPECT_EQ(sheet.pointer->phase(), PresentedScreen::Phase::Shown);

    delegate.allow = true;
    scene.tap(beside);
    EXPECT_EQ(delegate.refused, 2);
    EXPECT_TRUE(sheet.pointer->isBeingDismissed());
}

TEST(PresentationHost, WithoutADelegateOnlySheetsCanBeDismissedByTheUser) {
    struct Case {
        PresentedScreen::Style style;
        bool dismissed;
    };
    for (const Case &c : {Case{PresentedScreen::Style::Sheet, true},
                          Case{PresentedScreen::Style::FullScreen, false}}) {
        PresentationScene scene;
        TracedScreen screen(QStringLiteral("Screen"), c.style);
        scene.host->present(std::move(screen.screen), scene.host->rootScreen(), false);
        screen.pointer->requestInteractiveDismissal();
        EXPECT_EQ(screen.pointer->isBeingDismissed(), c.dismissed)
            << "style " << static_cast<int>(c.style);
    }
}

TEST(PresentationHost, QmlContentGetsItsScreenAndCanDismissItself) {
    PresentationScene scene;
    QQmlComponent content(&scene.engine);
    content.setData(R"(
        import QtQuick
        import Zerezozu
        Rectangle {
            property PresentedScreen presentedScreen
            property string greeting
            color: "white"
            MouseArea {
                anchors.fill: parent
                onClicked: presentedScreen.dismiss(false)
            }
        }
    )",
                    QUrl(QStringLiteral("qrc:/tests/Content.qml")));
    ASSERT_TRUE(content.isReady()) << content.errorString().toStdString();

    PresentedScreen *const screen = scene.host->presentComponent(
        &content, {{QStringLiteral("greeting"), QStringLiteral("hello")}},
        PresentedScreen::Style::FullScreen, false);
    ASSERT_NE(screen, nullptr);
    QQuickItem *const item = screen->contentItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->property("presentedScreen").value<PresentedScreen *>(), screen);
    EXPECT_EQ(item->property("greeting").toString(), QStringLiteral("hello"));
    EXPECT_EQ(item->size(), scene.window->size()) << "a full-screen cover fills the window";

    const QPointer<PresentedScreen> guard(screen);
    scene.tapCentre();
    EXPECT_EQ(scene.buttonTaps(), 0);
    PresentationScene::settle();
    EXPECT_TRUE(guard.isNull());
    scene.tapCentre();
    EXPECT_EQ(scene.buttonTaps(), 1) << "the root screen is usable again";
}

// A screen of a component declared inline is named after the type of what it makes, not after
// the file that declares it; content of no file's type keeps the file's name.
TEST(PresentationHost, AComponentsScreenIsNamedAfterTheTypeItMakes) {
    PresentationScene scene;
    QQmlComponent file(&scene.engine);
    file.setData(R"(
        import QtQuick
        import Zerezozu
        Item {
            property Component typed: Component { CloseButton {} }
            property Component untyped: Component { Rectangle { property int extra } }
        }
    )",
                 QUrl(QStringLiteral("qrc:/tests/Main.qml")));
    ASSERT_TRUE(file.isReady()) << file.errorString().toStdString();
    const std::unique_ptr<QObject> declarations(file.create());
    ASSERT_NE(declarations, nullptr);
    for (const auto &[property, name] : {std::pair{"typed", "CloseButton"}, {"untyped", "Main"}}) {
        auto *const component = declarations->property(property).value<QQmlComponent *>();
        ASSERT_NE(component, nullptr) << property;
        PresentedScreen *const screen =
            scene.host->presentComponent(component, {}, PresentedScreen::Style::Sheet, false);
        ASSERT_NE(screen, nullptr) << property;
        EXPECT_EQ(screen->name().toStdString(), name);
        screen->dismiss(false);
    }
}

TEST(PresentationHost, ContentThatCannotBeMadeIsNotPresented) {
    PresentationScene scene;
    auto broken = std::make_unique<PresentedScreen>(
        QStringLiteral("Broken"), QUrl(QStringLiteral("qrc:/tests/DoesNotExist.qml")));
    const QPointer<PresentedScreen> guard(broken.get());
    EXPECT_FALSE(scene.host->present(std::move(broken), scene.host->rootScreen(), false));
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(scene.host->presentedScreens().isEmpty());
    EXPECT_EQ(scene.host->topScreen(), scene.host->rootScreen());
}

TEST(UIApplication, HasNoWindowOrTopScreenWithoutAPresentationLayer) {
    EXPECT_EQ(UIApplication::activeKeyWindow(), nullptr);
    EXPECT_EQ(UIApplication::topViewController(), nullptr);

    PresentationScene scene;
    EXPECT_EQ(UIApplication::activeKeyWindow(), scene.host);
    EXPECT_EQ(UIApplication::topViewController(), scene.host->rootScreen());
}

// A sheet whose pages are declared beside its page stack (as the app's sheets with pushed pages
// are) goes without running their bindings against a file that is already gone: the warning
// gate of the test program fails this test on any TypeError while it closes.
TEST(PresentationHost, ASheetWithAPageStackClosesQuietly) {
    for (const QSize size : {QSize(390, 844), QSize(1024, 1366)}) {
        SCOPED_TRACE(size.width());
        PresentationScene scene(size);
        QQmlComponent content(&scene.engine);
        content.setData(R"(
            import QtQuick
            import QtQuick.Controls.Basic
            Rectangle {
                id: sheet
                StackView { id: stack; anchors.fill: parent; initialItem: page }
                Item {
                    id: page
                    Column {
                        width: parent.width
                        Rectangle { width: parent.width - 32; height: sheet.height / 10 }
                    }
                }
            }
        )",
                        QUrl(QStringLiteral("qrc:/tests/PagedSheet.qml")));
        ASSERT_TRUE(content.isReady()) << content.errorString().toStdString();
        const QPointer<PresentedScreen> screen =
            scene.host->presentComponent(&content, {}, PresentedScreen::Style::Sheet, false);
        ASSERT_NE(screen, nullptr);
        scene.waitForFrame();
        screen->dismiss(false);
        PresentationScene::settle();
        EXPECT_TRUE(screen.isNull());
    }
}

// `PresentationHost.host` is the nearest host above an item (never the item itself), and it
// follows the item when the item or any item above it moves to another parent.
TEST(PresentationHost, TheAttachedHostIsTheNearestAboveAndFollowsNewParents) {
    PresentationScene scene;
    QQmlComponent file(&scene.engine);
    file.setData(R"(
        import QtQuick
        import Zerezozu
        Item {
            readonly property Item probe: probeItem
            readonly property Item branch: branchItem
            readonly property Item elsewhere: elsewhereItem
            readonly property PresentationHost outerHost: outer
            readonly property PresentationHost innerHost: inner
            PresentationHost {
                id: outer
                PresentationHost {
                    id: inner
                    readonly property PresentationHost above: PresentationHost.host
                    Item {
                        id: branchItem
                        Item {
                            id: probeItem
                            readonly property PresentationHost found: PresentationHost.host
                        }
                    }
                }
                Item { id: elsewhereItem }
            }
        }
    )",
                 QUrl(QStringLiteral("qrc:/tests/Hosts.qml")));
    ASSERT_TRUE(file.isReady()) << file.errorString().toStdString();
    const std::unique_ptr<QObject> root(file.create());
    ASSERT_NE(root, nullptr);
    const auto item = [&](const char *name) { return root->property(name).value<QQuickItem *>(); };
    const auto found = [&] { return item("probe")->property("found").value<PresentationHost *>(); };
    PresentationHost *const outer = root->property("outerHost").value<PresentationHost *>();
    PresentationHost *const inner = root->property("innerHost").value<PresentationHost *>();
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(inner, nullptr);

    EXPECT_EQ(found(), inner);
    EXPECT_EQ(inner->property("above").value<PresentationHost *>(), outer)
        << "a host is not its own host";
    item("branch")->setParentItem(item("elsewhere"));
    EXPECT_EQ(found(), outer) << "an item above the probe moved";
    item("branch")->setParentItem(nullptr);
    EXPECT_EQ(found(), nullptr);
    item("probe")->setParentItem(scene.host);
    EXPECT_EQ(found(), scene.host) << "the probe itself moved";
}

// A sheet's detent comes from the `presentationDetent` its content declares, and follows it.
TEST(PresentationHost, ASheetsDetentFollowsWhatItsContentDeclares) {
    PresentationScene scene;
    QQmlComponent content(&scene.engine);
    content.setData(R"(
        import QtQuick
        Rectangle { property string presentationDetent: "medium" }
    )",
                    QUrl(QStringLiteral("qrc:/tests/Detent.qml")));
    ASSERT_TRUE(content.isReady()) << content.errorString().toStdString();
    PresentedScreen *const screen =
        scene.host->presentComponent(&content, {}, PresentedScreen::Style::Sheet, false);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->detent(), PresentedScreen::Detent::Medium);
    EXPECT_DOUBLE_EQ(screen->contentItem()->height(), scene.window->height() / 2)
        << "a medium sheet is half the window high";

    QSignalSpy changes(screen, &PresentedScreen::detentChanged);
    screen->contentItem()->setProperty("presentationDetent", QStringLiteral("large"));
    EXPECT_EQ(screen->detent(), PresentedScreen::Detent::Large);
    screen->contentItem()->setProperty("presentationDetent", QStringLiteral("meduim"));
    EXPECT_EQ(screen->detent(), PresentedScreen::Detent::Large) << "no such detent: large";
    screen->contentItem()->setProperty("presentationDetent", QStringLiteral("medium"));
    EXPECT_EQ(changes.count(), 2);
    screen->dismiss(false);

    TracedScreen plain(QStringLiteral("Plain"));
    ASSERT_TRUE(scene.host->present(std::move(plain.screen), scene.host->rootScreen(), false));
    EXPECT_EQ(plain.pointer->detent(), PresentedScreen::Detent::Large)
        << "content that declares none is large";
}

// Escape asks a sheet to close as a swipe does, from a text field inside it that has the focus
// and when a field of the screen below had it.
TEST(PresentationHost, EscapeClosesASheetFromAFocusedFieldInsideOrBelow) {
    PresentationScene scene(QByteArray(R"(
        TextField { objectName: "fieldBelow"; width: 200; Component.onCompleted: forceActiveFocus() }
    )"));
    QQmlComponent content(&scene.engine);
    content.setData(R"(
        import QtQuick
        import QtQuick.Controls.Basic
        Rectangle {
            property bool focusField: false
            TextField {
                objectName: "fieldInside"
                width: 200
                Component.onCompleted: if (parent.focusField) forceActiveFocus()
            }
        }
    )",
                    QUrl(QStringLiteral("qrc:/tests/FieldSheet.qml")));
    ASSERT_TRUE(content.isReady()) << content.errorString().toStdString();
    ASSERT_TRUE(scene.find(QStringLiteral("fieldBelow"))->hasActiveFocus());
    for (const bool inside : {true, false}) {
        SCOPED_TRACE(inside ? "inside" : "below");
        const QPointer<PresentedScreen> sheet =
            scene.host->presentComponent(&content, {{QStringLiteral("focusField"), inside}},
                                         PresentedScreen::Style::Sheet, false);
        ASSERT_FALSE(sheet.isNull());
        if (inside) {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    const QQuickItem *focused = scene.window->activeFocusItem();
                    return focused && focused->objectName() == QLatin1String("fieldInside");
                },
                1000));
        }
        QTest::keyClick(scene.window, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 2000));
    }
}
