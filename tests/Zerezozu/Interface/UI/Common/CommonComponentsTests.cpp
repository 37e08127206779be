#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Interface/UI/Common/AsyncActionController.h"
#include "Zerezozu/Interface/UI/Common/Look.h"
#include "tests/Support/Eventually.h"
#include "tests/Support/QuickScene.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window made from QML, on the look of a given system version.
class ComponentScene : public QuickScene {
public:
    ComponentScene(const QByteArray &qml, int systemMajorVersion) {
        Platform::PlatformInfo::setSystemVersion(Platform::SystemVersion{systemMajorVersion, 0, 0});
        Look::shared().refresh();
        loadWindow("import QtQuick\nimport QtQuick.Window\nimport Zerezozu\n" + qml,
                   QUrl(QStringLiteral("qrc:/tests/ComponentScene.qml")), QSize());
    }

    ~ComponentScene() override {
        release();
        Platform::PlatformInfo::setSystemVersion(std::nullopt);
        Look::shared().refresh();
    }

    QQuickItem *item(const char *name) const {
        QQuickItem *found =
            window ? window->findChild<QQuickItem *>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
};

constexpr int drawnLook = 18;
constexpr int glassLook = 26;

double centreXIn(QQuickItem *item, QQuickItem *in) {
    return item->mapToItem(in, QPointF(item->width() / 2, 0)).x();
}

} // namespace

TEST(CommonComponents, DisabledDrawnButtonsShowAtHalfOpacity) {
    for (const int version : {drawnLook, glassLook}) {
        SCOPED_TRACE(version);
        ComponentScene scene(R"(
            Window {
                width: 390; height: 400
                Column {
                    ZerezozuActionButton { objectName: "icon"; kind: "icon"; symbol: "xmark"; enabled: false }
                    ZerezozuActionButton { objectName: "label"; kind: "label"; text: "A"; symbol: "pencil"; enabled: false }
                    ZerezozuActionButton { objectName: "prominent"; kind: "text"; variant: "prominent"; text: "A"; enabled: false }
                    ZerezozuActionButton { objectName: "enabled"; kind: "text"; text: "A" }
                    SecondaryCallToAction { objectName: "secondary"; text: "A"; enabled: false }
                    CallToAction { objectName: "callToAction"; text: "A"; enabled: false }
                }
            }
        )",
                             version);
        for (const char *name : {"icon", "label", "prominent"}) {
            EXPECT_DOUBLE_EQ(scene.item(name)->opacity(), 0.5) << name;
        }
        EXPECT_DOUBLE_EQ(scene.item("enabled")->opacity(), 1.0);
        // The drawn secondary style dims; glass and the call to action look the same disabled.
        EXPECT_DOUBLE_EQ(scene.item("secondary")->opacity(), version == drawnLook ? 0.5 : 1.0);
        EXPECT_DOUBLE_EQ(scene.item("callToAction")->opacity(), 1.0);
    }
}

TEST(CommonComponents, TheBottomBarKeepsItsMiddleActionCentred) {
    struct Case {
        int version;
        bool leading;
        bool trailing;
    };
    const Case cases[] = {
        {drawnLook, false, false}, {drawnLook, true, false},  {drawnLook, false, true},
        {drawnLook, true, true},   {glassLook, false, false}, {glassLook, true, false},
        {glassLook, false, true},  {glassLook, true, true},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(testing::Message() << entry.version << " leading " << entry.leading
                                        << " trailing " << entry.trailing);
        const QByteArray qml =
            QByteArray(R"(
            Window {
                width: 390; height: 200
                ZerezozuBottomActions {
                    objectName: "bar"
                    width: parent.width
                    anchors.bottom: parent.bottom
                    leading: )") +
            (entry.leading ? R"(ZerezozuActionButton { objectName: "leading"; symbol: "xmark" })"
                           : "null") +
            R"(
                    middle: ZerezozuActionButton { objectName: "middle"; text: "Spin the wheel" }
                    trailing: )" +
            (entry.trailing ? R"(ZerezozuActionButton { objectName: "trailing"; symbol: "pencil" })"
                            : "null") +
            R"(
                }
            }
        )";
        ComponentScene scene(qml, entry.version);
        scene.waitForFrame();
        QQuickItem *const bar = scene.item("bar");
        QQuickItem *const middle = scene.item("middle");
        ASSERT_TRUE(bar && middle);
        EXPECT_NEAR(centreXIn(middle, bar), bar->width() / 2, 0.5);
        EXPECT_GT(middle->width(), 0);
        EXPECT_EQ(middle->property("kind").toString(), QStringLiteral("text"));
        EXPECT_EQ(middle->property("variant").toString(), QStringLiteral("prominent"));
        if (entry.leading) {
            QQuickItem *const leading = scene.item("leading");
            EXPECT_EQ(leading->property("kind").toString(), QStringLiteral("icon"));
            EXPECT_LT(leading->mapToItem(bar, QPointF(leading->width(), 0)).x(),
                      middle->mapToItem(bar, QPointF(0, 0)).x())
                << "the sides do not overlap the middle";
        }
    }
}

TEST(CommonComponents, TapsPassThroughContentWhoseInteractionIsOff) {
    ComponentScene scene(R"(
        Window {
            width: 300; height: 300
            MouseArea {
                objectName: "beneath"
                property int taps: 0
                anchors.fill: parent
                onClicked: taps++
            }
            Rectangle {
                id: content
                objectName: "content"
                property int taps: 0
                anchors.fill: parent
                color: "red"
                MouseArea { anchors.fill: parent; onClicked: content.taps++ }
            }
            UserInteraction { objectName: "modifier"; target: content; isEnabled: false }
        }
    )",
                         drawnLook);
    QQuickItem *const content = scene.item("content");
    QQuickItem *const beneath = scene.item("beneath");
    ASSERT_TRUE(content && beneath);
    EXPECT_DOUBLE_EQ(content->opacity(), 0.6);

    QTest::mouseClick(scene.window, Qt::LeftButton, {}, QPoint(150, 150));
    EXPECT_EQ(content->property("taps").toInt(), 0);
    EXPECT_EQ(beneath->property("taps").toInt(), 1) << "the tap reached what lies beneath";

    QObject *const modifier = scene.window->findChild<QObject *>(QStringLiteral("modifier"));
    ASSERT_NE(modifier, nullptr);
    modifier->setProperty("isEnabled", true);
    QTest::mouseClick(scene.window, Qt::LeftButton, {}, QPoint(150, 150));
    EXPECT_EQ(content->property("taps").toInt(), 1);
    EXPECT_EQ(beneath->property("taps").toInt(), 1);
    EXPECT_DOUBLE_EQ(content->opacity(), 1.0);
}

TEST(CommonComponents, TheBadgeKeepsItsSizeInANarrowRow) {
    ComponentScene scene(R"(
        Window {
            width: 400; height: 200
            Column {
                CapsuleBadge { objectName: "free"; kind: "new"; size: "compact" }
                CapsuleBadge { objectName: "regular"; kind: "new"; size: "regular" }
                IconTitleSubtitleRow {
                    objectName: "row"
                    width: 170
                    symbol: "star"
                    title: "A very long title that cannot possibly fit in this row"
                    subtitle: "On"
                    badge: "new"
                }
                IconTitleSubtitleRow {
                    objectName: "longSubtitle"
                    width: 300
                    title: "Theme"
                    subtitle: "A subtitle far too long to be shown whole in this row"
                }
                IconTitleSubtitleRow {
                    objectName: "bothLong"
                    width: 300
                    title: "A title far too long to be shown whole in this row"
                    subtitle: "A subtitle far too long to be shown whole in this row"
                }
            }
        }
    )",
                         drawnLook);
    scene.waitForFrame();
    QQuickItem *const free = scene.item("free");
    QQuickItem *const row = scene.item("row");
    ASSERT_TRUE(free && row);
    EXPECT_DOUBLE_EQ(free->height(), 18);
    EXPECT_DOUBLE_EQ(scene.item("regular")->height(), 24);
    EXPECT_GT(scene.item("regular")->width(), free->width());

    QQuickItem *badge = nullptr;
    for (QQuickItem *candidate : row->findChildren<QQuickItem *>()) {
        if (QString::fromLatin1(candidate->metaObject()->className()).startsWith("CapsuleBadge")) {
            badge = candidate;
        }
    }
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_DOUBLE_EQ(badge->width(), free->width()) << "not squeezed";
    EXPECT_DOUBLE_EQ(badge->height(), 18);
    const QPointF badgeEnd = badge->mapToItem(row, QPointF(badge->width(), 0));
    EXPECT_LE(badgeEnd.x(), row->width()) << "the title gave way, not the badge";

    // A long subtitle takes what a short title leaves (a date beside "Created" is not cut);
    // beside a long title it takes half the row. The row's natural width is still the whole
    // subtitle's.
    QQuickItem *const longRow = scene.item("longSubtitle");
    QQuickItem *const bothLong = scene.item("bothLong");
    ASSERT_TRUE(longRow && bothLong);
    auto *const subtitle = longRow->property("trailing").value<QQuickItem *>();
    auto *const title = longRow->property("leading").value<QQuickItem *>();
    ASSERT_TRUE(subtitle && title);
    EXPECT_GT(subtitle->width(), 180);
    EXPECT_LE(title->mapToItem(longRow, QPointF(title->implicitWidth(), 0)).x(),
              subtitle->mapToItem(longRow, QPointF(0, 0)).x())
        << "the title is whole";
    auto *const halfSubtitle = bothLong->property("trailing").value<QQuickItem *>();
    ASSERT_NE(halfSubtitle, nullptr);
    EXPECT_GT(halfSubtitle->width(), 100);
    EXPECT_LE(halfSubtitle->width(), 150);
    EXPECT_GT(longRow->implicitWidth(), 300);
}

TEST(CommonComponents, AnAsyncButtonWaitsForAPromiseAndReadsABackendErrorFromIt) {
    ComponentScene scene(R"(
        Window {
            id: window
            width: 390; height: 200
            property var pending: null
            function fail() { pending.reject({ code: "APP_UPDATE_REQUIRED", message: "old" }) }
            AsyncActionButton {
                objectName: "async"
                width: 300
                action: function () {
                    return new Promise(function (resolve, reject) {
                        window.pending = { resolve: resolve, reject: reject }
                    })
                }
                CallToAction { objectName: "button"; text: "Sign in" }
            }
        }
    )",
                         drawnLook);
    QQuickItem *const root = scene.item("async");
    QQuickItem *const button = scene.item("button");
    ASSERT_TRUE(root && button);
    auto *const controller = root->property("controller").value<AsyncActionController *>();
    ASSERT_NE(controller, nullptr);
    controller->setAlertPresenter([](const AsyncActionController::ErrorAlert &) {});
    EXPECT_TRUE(controller->isReady()) << "no set-up: ready once shown";
    EXPECT_TRUE(button->isEnabled());

    QTest::mouseClick(scene.window, Qt::LeftButton, {}, QPoint(150, 30));
    EXPECT_TRUE(controller->isLoading());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_DOUBLE_EQ(button->property("labelOpacity").toDouble(), 0.0) << "hidden, size kept";
    QTest::mouseClick(scene.window, Qt::LeftButton, {}, QPoint(150, 30));

    QMetaObject::invokeMethod(scene.window, "fail");
    // The promise settles from the script engine's job queue.
    eventually([&] { return controller->isReady(); }, 2000);
    EXPECT_TRUE(controller->isReady());
    EXPECT_TRUE(controller->hasErrorAlert());
    EXPECT_TRUE(controller->errorAlert()->updateRequired);
    EXPECT_DOUBLE_EQ(button->property("labelOpacity").toDouble(), 1.0);
}
