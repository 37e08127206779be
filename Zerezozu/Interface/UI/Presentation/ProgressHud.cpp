#include "Zerezozu/Interface/UI/Presentation/ProgressHud.h"

#include "Zerezozu/Domain/Utilities/Log.h"

#include <QPropertyAnimation>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>

namespace {

constexpr int fadeDuration = 200;

// Items made in C++ have no QML context of their own: ask the nearest ancestor that has one.
QQmlContext *contextFor(QQuickItem *item) {
    for (QQuickItem *each = item; each != nullptr; each = each->parentItem()) {
        if (QQmlContext *context = qmlContext(each)) {
            return context;
        }
    }
    return nullptr;
}

} // namespace

ProgressHud::ProgressHud(QQuickItem *hostView)
    : QObject(hostView) {}

ProgressHud::~ProgressHud() {
    // The view goes first, while its bindings can still read this HUD.
    delete m_view.data();
}

ProgressHud *ProgressHud::show(QQuickItem *hostView, bool animated) {
    if (hostView == nullptr) {
        return nullptr;
    }
    QQmlContext *const context = contextFor(hostView);
    if (context == nullptr || context->engine() == nullptr) {
        return nullptr;
    }
    QQmlComponent component(
        context->engine(),
        QUrl(QStringLiteral(
            "qrc:/qt-project.org/imports/Zerezozu/UI/Presentation/ProgressHudView.qml")),
        QQmlComponent::PreferSynchronous);
    auto *const hud = new ProgressHud(hostView);
    QObject *const object = component.beginCreate(context);
    auto *const view = qobject_cast<QQuickItem *>(object);
    if (view == nullptr) {
        Log::error(QStringLiteral("Cannot show a HUD: %1").arg(component.errorString()));
        if (object != nullptr) {
            component.completeCreate();
            delete object;
        }
        delete hud;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    component.setInitialProperties(view, {{QStringLiteral("hud"), QVariant::fromValue(hud)}});
    view->setParent(hud);
    view->setParentItem(hostView);
    component.completeCreate();
    QQmlProperty(view, QStringLiteral("anchors.fill")).write(QVariant::fromValue(hostView));
    hud->m_view = view;
    hud->animate(1.0, animated);
    return hud;
}

QList<ProgressHud *> ProgressHud::visibleHuds(const QQuickItem *hostView) {
    QList<ProgressHud *> huds;
    if (hostView == nullptr) {
        return huds;
    }
    // Children keep the order they were added in: the order the HUDs were shown.
    for (QObject *child : hostView->children()) {
        auto *const hud = qobject_cast<ProgressHud *>(child);
        if (hud != nullptr && !hud->isFinished()) {
            huds.append(hud);
        }
    }
    return huds;
}

bool ProgressHud::hide(const QQuickItem *hostView, bool animated) {
    const QList<ProgressHud *> huds = visibleHuds(hostView);
    if (huds.isEmpty()) {
        return false;
    }
    huds.last()->hide(animated);
    return true;
}

void ProgressHud::setMode(Mode mode) {
    if (m_mode != mode) {
        m_mode = mode;
        emit changed();
    }
}

void ProgressHud::setText(const QString &text) {
    if (m_text != text) {
        m_text = text;
        emit changed();
    }
}

void ProgressHud::setNumberOfLines(int lines) {
    if (m_numberOfLines != lines) {
        m_numberOfLines = lines;
        emit changed();
    }
}

void ProgressHud::setCornerRadius(qreal radius) {
    if (m_cornerRadius != radius) {
        m_cornerRadius = radius;
        emit changed();
    }
}

void ProgressHud::setClipsToBounds(bool clips) {
    if (m_clipsToBounds != clips) {
        m_clipsToBounds = clips;
        emit changed();
    }
}

void ProgressHud::hide(bool animated) {
    if (m_finished) {
        return;
    }
    m_finished = true;
    m_hideDelay.reset();
    emit finishedChanged();
    animate(0.0, animated);
}

void ProgressHud::hide(bool animated, ZerezozuCore::Scheduler::Duration delay) {
    if (m_finished) {
        return;
    }
    if (!m_hideDelay) {
        m_hideDelay = std::make_unique<ZerezozuCore::Delay>();
    }
    m_hideDelay->start(delay, [this, animated] { hide(animated); });
}

void ProgressHud::animate(qreal to, bool animated) {
    if (m_animation != nullptr) {
        QObject::disconnect(m_animation, nullptr, this, nullptr);
        m_animation->stop();
        m_animation->deleteLater();
    }
    const bool removing = to < 0.5;
    if (m_view == nullptr || !animated) {
        if (m_view != nullptr) {
            m_view->setProperty("progress", to);
        }
        if (removing) {
            deleteLater();
        }
        return;
    }
    auto *const animation = new QPropertyAnimation(m_view, "progress", this);
    animation->setDuration(fadeDuration);
    animation->setEasingCurve(removing ? QEasingCurve::InQuad : QEasingCurve::OutQuad);
    animation->setEndValue(to);
    if (removing) {
        connect(animation, &QAbstractAnimation::finished, this, &QObject::deleteLater);
    }
    m_animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
