#include "tests/Support/AppWindow.h"

#include "Zerezozu/Interface/UI/Presentation/AlertController.h"
#include "Zerezozu/Interface/UI/Presentation/PresentationHost.h"
#include "Zerezozu/Interface/UI/Presentation/PresentedScreen.h"
#include "tests/Support/Eventually.h"
#include "tests/Support/PresentationScene.h"

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

const char *const phaseScreens[] = {"splashScreen", "onboardingScreen", "mainScreen"};

} // namespace

QQuickItem *shownInTree(QObject *root, const QString &name) {
    QList<QObject *> pending{root};
    QSet<QObject *> seen;
    while (!pending.isEmpty()) {
        QObject *object = pending.takeFirst();
        if (!object || seen.contains(object)) {
            continue;
        }
        seen.insert(object);
        auto *item = qobject_cast<QQuickItem *>(object);
        if (item && object != root && object->objectName() == name && item->isVisible() &&
            item->width() > 0 && item->height() > 0) {
            return item;
        }
        pending.append(object->children());
        if (item) {
            for (QQuickItem *child : item->childItems()) {
                pending.append(child);
            }
        }
    }
    return nullptr;
}

AppWindow::AppWindow(QSize size)
    : QuickScene(std::make_unique<QQmlApplicationEngine>()) {
    auto &application = static_cast<QQmlApplicationEngine &>(engine);
    application.load(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Zerezozu/Main.qml")));
    if (application.rootObjects().isEmpty()) {
        ADD_FAILURE() << "Main.qml did not load";
        return;
    }
    auto *made = qobject_cast<QQuickWindow *>(application.rootObjects().constFirst());
    if (!made) {
        ADD_FAILURE() << "the root object of Main.qml is not a window";
        return;
    }
    made->resize(size);
    window = made;
    host = find<PresentationHost>(QStringLiteral("presentationHost"));
    EXPECT_NE(host, nullptr);
    adoptWindow(made, size);
}

QString AppWindow::shownScreen() const {
    for (const char *name : phaseScreens) {
        const QQuickItem *screen = find(QString::fromLatin1(name));
        if (screen && screen->property("shown").toBool()) {
            return QString::fromLatin1(name);
        }
    }
    return {};
}

bool AppWindow::waitUntilShown(const QString &name) const {
    return eventually(
        [this, &name] {
            if (shownScreen() != name) {
                return false;
            }
            for (const char *other : phaseScreens) {
                const QQuickItem *screen = find(QString::fromLatin1(other));
                const bool wanted = name == QLatin1String(other);
                if (!screen || screen->isVisible() != wanted || (wanted && screen->opacity() < 1)) {
                    return false;
                }
            }
            return true;
        },
        5000);
}

QList<PresentedScreen *> AppWindow::presented() const {
    return host ? host->presentedScreens() : QList<PresentedScreen *>();
}

QList<PresentedScreen *> AppWindow::shownPresentations() const {
    return host ? shownPresentationsOf(*host) : QList<PresentedScreen *>();
}

AlertController *AppWindow::topAlert() const {
    return host ? topAlertOf(*host) : nullptr;
}

void AppWindow::tapInSight(const QString &name) const {
    QQuickItem *item = nullptr;
    ASSERT_TRUE(eventually([&] {
        item = shownInTree(window->contentItem(), name);
        return item != nullptr;
    })) << name.toStdString()
        << " is not on screen";
    for (QQuickItem *parent = item->parentItem(); parent; parent = parent->parentItem()) {
        if (!parent->inherits("QQuickFlickable")) {
            continue;
        }
        auto *content = parent->property("contentItem").value<QQuickItem *>();
        const qreal y = item->mapToItem(content, QPointF(0, 0)).y();
        const qreal most =
            std::max(0.0, parent->property("contentHeight").toReal() - parent->height());
        parent->setProperty("contentY", std::clamp(y - parent->height() / 3, 0.0, most));
        break;
    }
    ASSERT_TRUE(eventually([&] {
        for (QQuickItem *parent = item->parentItem(); parent; parent = parent->parentItem()) {
            if (parent->inherits("QQuickStackView") && parent->property("busy").toBool()) {
                return false;
            }
        }
        return true;
    })) << name.toStdString()
        << " stays on a sliding page";
    waitUntilStill();
    tap(item);
}

void AppWindow::chooseInAlert(AlertAction::Style style) const {
    chooseInAlertWhere([style](const AlertAction &action) { return action.style == style; });
}

void AppWindow::chooseInAlert(const QString &title) const {
    chooseInAlertWhere([&title](const AlertAction &action) { return action.title == title; });
}

void AppWindow::chooseInAlertWhere(const std::function<bool(const AlertAction &)> &matches) const {
    const QPointer<AlertController> alert = topAlert();
    ASSERT_NE(alert.data(), nullptr) << "no alert is up";
    ASSERT_TRUE(eventually(
        [&alert] { return alert.isNull() || alert->phase() == PresentedScreen::Phase::Shown; },
        3000));
    ASSERT_FALSE(alert.isNull());
    int index = -1;
    for (std::size_t i = 0; i < alert->actions().size(); ++i) {
        if (matches(alert->actions()[i])) {
            index = int(i);
            break;
        }
    }
    ASSERT_GE(index, 0) << "the alert has no such button";
    const QQuickItem *button =
        shownInTree(alert->view(), QStringLiteral("alertAction%1").arg(index));
    ASSERT_NE(button, nullptr);
    tap(button);
    ASSERT_TRUE(eventually(
        [this, &alert] { return alert.isNull() || !presented().contains(alert.data()); }, 3000));
    settle();
}
