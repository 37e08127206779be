#include "Zerezozu/Interface/UI/Presentation/PresentationHost.h"

#include "Zerezozu/Domain/Utilities/Log.h"

#include <QPropertyAnimation>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <algorithm>
#include <utility>

namespace {

// Above the root screen's own items, whatever z they use.
constexpr qreal screensLayerZ = 1000;
constexpr qreal hudLayerZ = 2000;

std::vector<PresentationHost *> &registry() {
    static std::vector<PresentationHost *> hosts;
    return hosts;
}

int animationDuration(PresentedScreen::Style style, bool appearing) {
    if (style == PresentedScreen::Style::Alert) {
        return appearing ? 200 : 150;
    }
    return appearing ? 350 : 250;
}

QUrl frameSource(PresentedScreen::Style style) {
    switch (style) {
    case PresentedScreen::Style::Sheet:
        return QUrl(
            QStringLiteral("qrc:/qt-project.org/imports/Zerezozu/UI/Presentation/SheetFrame.qml"));
    case PresentedScreen::Style::FullScreen:
        return QUrl(QStringLiteral(
            "qrc:/qt-project.org/imports/Zerezozu/UI/Presentation/FullScreenFrame.qml"));
    case PresentedScreen::Style::Alert:
        return QUrl(
            QStringLiteral("qrc:/qt-project.org/imports/Zerezozu/UI/Presentation/AlertFrame.qml"));
    }
    return {};
}

QString errorText(const QQmlComponent &component) {
    QStringList lines;
    for (const QQmlError &error : component.errors()) {
        lines << error.toString();
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

PresentationHostAttached::PresentationHostAttached(QObject *attachee)
    : QObject(attachee)
    , m_item(qobject_cast<QQuickItem *>(attachee)) {
    resolve();
}

void PresentationHostAttached::resolve() {
    for (const QMetaObject::Connection &watch : std::as_const(m_watches)) {
        disconnect(watch);
    }
    m_watches.clear();
    // A new parent anywhere up to the host (or up to the top, without one) can change it.
    for (QQuickItem *item = m_item; item != nullptr && !qobject_cast<PresentationHost *>(item);
         item = item->parentItem()) {
        m_watches.append(
            connect(item, &QQuickItem::parentChanged, this, &PresentationHostAttached::resolve));
    }
    PresentationHost *found = PresentationHost::findPresentationHost(m_item);
    if (found != m_host) {
        m_host = found;
        emit hostChanged();
    }
}

PresentationHost *PresentationHost::findPresentationHost(const QQuickItem *item) {
    for (QQuickItem *above = item != nullptr ? item->parentItem() : nullptr; above != nullptr;
         above = above->parentItem()) {
        if (auto *host = qobject_cast<PresentationHost *>(above)) {
            return host;
        }
    }
    return nullptr;
}

PresentationHostAttached *PresentationHost::qmlAttachedProperties(QObject *object) {
    return new PresentationHostAttached(object);
}

PresentationHost::PresentationHost(QQuickItem *parent)
    : QQuickItem(parent)
    , m_root(new PresentedScreen(PresentedScreen::RootTag{}, this))
    , m_screensLayer(new QQuickItem(this))
    , m_hudLayer(new QQuickItem(this)) {
    m_screensLayer->setZ(screensLayerZ);
    m_hudLayer->setZ(hudLayerZ);
    // A disabled layer gets no pointer events, nor do its children: every tap goes through
    // the toasts to whatever lies below them.
    m_hudLayer->setEnabled(false);
    QQmlEngine::setObjectOwnership(m_root.get(), QQmlEngine::CppOwnership);
    registry().push_back(this);
}

PresentationHost::~PresentationHost() {
    std::erase(registry(), this);
    // Screens reach back into the host while they go; release them while it is still whole.
    const std::vector<PresentedScreen *> screens = std::exchange(m_screens, {});
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        (*it)->m_host = nullptr;
        delete *it;
    }
    m_root->m_host = nullptr;
    m_root.reset();
}

QList<PresentationHost *> PresentationHost::hosts() {
    return QList<PresentationHost *>(registry().begin(), registry().end());
}

PresentedScreen *PresentationHost::topScreen() const {
    PresentedScreen *top = m_root.get();
    for (PresentedScreen *screen : m_screens) {
        if (screen->phase() != PresentedScreen::Phase::Appearing &&
            screen->phase() != PresentedScreen::Phase::Shown) {
            break;
        }
        top = screen;
    }
    return top;
}

PresentedScreen *PresentationHost::presenterForNewScreen() const {
    PresentedScreen *presenter = m_root.get();
    for (PresentedScreen *screen : m_screens) {
        // The screen below an alert presents: an alert is short-lived and should stay on top.
        // A screen on its way out cannot present either.
        if (screen->isAlert() || screen->isBeingDismissed() ||
            screen->phase() == PresentedScreen::Phase::Hidden) {
            break;
        }
        presenter = screen;
    }
    return presenter;
}

QList<PresentedScreen *> PresentationHost::presentedScreens() const {
    return QList<PresentedScreen *>(m_screens.begin(), m_screens.end());
}

qsizetype PresentationHost::indexOf(const PresentedScreen *screen) const {
    const auto it = std::find(m_screens.begin(), m_screens.end(), screen);
    return it == m_screens.end() ? -1 : std::distance(m_screens.begin(), it);
}

bool PresentationHost::present(std::unique_ptr<PresentedScreen> screen, PresentedScreen *presenter,
                               bool animated) {
    if (!screen) {
        return false;
    }
    if (presenter == nullptr || presenter->host() != this ||
        (presenter != m_root.get() && indexOf(presenter) < 0)) {
        Log::warn(QStringLiteral("Cannot present %1: its presenter is not on screen")
                      .arg(screen->name()));
        return false;
    }
    if (presenter->isBeingDismissed() || presenter->phase() == PresentedScreen::Phase::Hidden) {
        Log::warn(QStringLiteral("Cannot present %1 over %2, which is being dismissed")
                      .arg(screen->name(), presenter->name()));
        return false;
    }
    if (screen->isRoot() || screen->phase() != PresentedScreen::Phase::Created ||
        screen->host() != nullptr) {
        Log::warn(QStringLiteral("Cannot present %1 twice").arg(screen->name()));
        return false;
    }

    PresentedScreen *const raw = screen.get();
    raw->m_host = this;
    QString failure;
    QQuickItem *const frame = makeFrame(raw, failure);
    // The screen releases its frame, first of all it owns, also when it is dropped below.
    raw->m_frame = frame;
    QQuickItem *const holder =
        frame != nullptr ? frame->property("contentHolder").value<QQuickItem *>() : nullptr;
    if (frame != nullptr && holder == nullptr) {
        failure = QStringLiteral("its frame has no content holder");
    }
    if (holder == nullptr || !raw->loadContent(holder, failure)) {
        Log::warn(QStringLiteral("Cannot present %1: %2").arg(raw->name(), failure));
        raw->m_host = nullptr;
        return false;
    }
    raw->setParent(this);
    // The window owns it now, also when QML holds it (presentComponent() hands it out).
    QQmlEngine::setObjectOwnership(raw, QQmlEngine::CppOwnership);
    const auto place = presenter == m_root.get() ? 0 : indexOf(presenter) + 1;
    m_screens.insert(m_screens.begin() + place, screen.release());
    restack();

    // Handlers of these signals may dismiss the screen at once.
    const QPointer<PresentedScreen> guard(raw);
    emit raw->loaded();
    if (guard == nullptr || raw->phase() != PresentedScreen::Phase::Created) {
        return guard != nullptr;
    }
    raw->setPhase(PresentedScreen::Phase::Appearing);
    emit raw->willAppear(animated);
    emit screensChanged();
    if (guard == nullptr || raw->phase() != PresentedScreen::Phase::Appearing) {
        return guard != nullptr;
    }
    animateFrame(raw, 1.0, animated, [this, guard, animated] {
        if (guard != nullptr) {
            finishAppearance(guard, animated);
        }
    });
    return true;
}

void PresentationHost::dismiss(PresentedScreen *screen, bool animated) {
    const qsizetype index = indexOf(screen);
    if (index < 0) {
        return;
    }
    // From the top down, so every screen leaves before the one that presented it.
    std::vector<QPointer<PresentedScreen>> leaving;
    for (auto i = static_cast<qsizetype>(m_screens.size()) - 1; i >= index; --i) {
        leaving.emplace_back(m_screens.at(i));
    }
    for (const QPointer<PresentedScreen> &each : leaving) {
        if (each != nullptr) {
            beginDisappearance(each, animated);
        }
    }
    emit screensChanged();
}

PresentedScreen *PresentationHost::presentComponent(QQmlComponent *component,
                                                    const QVariantMap &properties,
                                                    PresentedScreen::Style style, bool animated) {
    if (component == nullptr) {
        return nullptr;
    }
    // Named after the file until the content is made: an inline component's URL is that of the
    // file it is declared in, so its screen then takes the name of the content's type.
    QString name = component->url().fileName();
    name.chop(name.endsWith(QLatin1String(".qml")) ? 4 : 0);
    if (name.isEmpty()) {
        name = QStringLiteral("Component");
    }
    auto screen = std::make_unique<PresentedScreen>(name, component, properties, style);
    screen->m_namedByContent = true;
    PresentedScreen *const raw = screen.get();
    return present(std::move(screen), presenterForNewScreen(), animated) ? raw : nullptr;
}

void PresentationHost::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    m_screensLayer->setSize(newGeometry.size());
    m_hudLayer->setSize(newGeometry.size());
}

QQmlComponent *PresentationHost::frameComponent(PresentedScreen::Style style, QString &failure) {
    QQmlEngine *const engine = qmlEngine(this);
    if (engine == nullptr) {
        failure = QStringLiteral("the window has no QML engine");
        return nullptr;
    }
    // Alerts, and any style without a frame of its own, use the alert frame.
    std::unique_ptr<QQmlComponent> &slot = style == PresentedScreen::Style::Sheet ? m_sheetFrame
                                           : style == PresentedScreen::Style::FullScreen
                                               ? m_fullScreenFrame
                                               : m_alertFrame;
    if (!slot) {
        slot = std::make_unique<QQmlComponent>(engine, frameSource(style),
                                               QQmlComponent::PreferSynchronous);
    }
    if (!slot->isReady()) {
        failure = errorText(*slot);
        return nullptr;
    }
    return slot.get();
}

QQuickItem *PresentationHost::makeFrame(PresentedScreen *screen, QString &failure) {
    QQmlComponent *const component = frameComponent(screen->style(), failure);
    if (component == nullptr) {
        return nullptr;
    }
    QQmlContext *context = qmlContext(this);
    if (context == nullptr) {
        context = qmlEngine(this)->rootContext();
    }
    QObject *const object = component->beginCreate(context);
    auto *const frame = qobject_cast<QQuickItem *>(object);
    if (frame == nullptr) {
        failure = errorText(*component);
        if (object != nullptr) {
            component->completeCreate();
            delete object;
        }
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(frame, QQmlEngine::CppOwnership);
    component->setInitialProperties(frame, {{QStringLiteral("screen"), QVariant::fromValue(screen)},
                                            {QStringLiteral("host"), QVariant::fromValue(this)}});
    frame->setParent(screen);
    frame->setParentItem(m_screensLayer);
    component->completeCreate();
    QQmlProperty(frame, QStringLiteral("anchors.fill")).write(QVariant::fromValue(m_screensLayer));
    return frame;
}

void PresentationHost::animateFrame(PresentedScreen *screen, qreal to, bool animated,
                                    std::function<void()> done) {
    if (screen->m_animation != nullptr) {
        QPropertyAnimation *const running = screen->m_animation;
        QObject::disconnect(running, nullptr, this, nullptr);
        running->stop();
        running->deleteLater();
    }
    QQuickItem *const frame = screen->m_frame;
    if (frame == nullptr || !animated) {
        if (frame != nullptr) {
            frame->setProperty("progress", to);
        }
        done();
        return;
    }
    auto *const animation = new QPropertyAnimation(frame, "progress", frame);
    animation->setDuration(animationDuration(screen->style(), to > 0.5));
    animation->setEasingCurve(to > 0.5 ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    animation->setEndValue(to);
    connect(animation, &QAbstractAnimation::finished, this, std::move(done));
    screen->m_animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void PresentationHost::finishAppearance(PresentedScreen *screen, bool animated) {
    if (screen->phase() != PresentedScreen::Phase::Appearing) {
        return;
    }
    animateFrame(screen, 1.0, false, [] {});
    screen->setPhase(PresentedScreen::Phase::Shown);
    emit screen->didAppear(animated);
}

void PresentationHost::beginDisappearance(PresentedScreen *screen, bool animated) {
    const QPointer<PresentedScreen> guard(screen);
    // A screen still sliding in completes its appearance first, so that every screen reports
    // appearing and disappearing in pairs.
    finishAppearance(screen, animated);
    if (guard == nullptr || screen->phase() != PresentedScreen::Phase::Shown) {
        return;
    }
    screen->setPhase(PresentedScreen::Phase::Disappearing);
    emit screen->willDisappear(animated);
    if (guard == nullptr || screen->phase() != PresentedScreen::Phase::Disappearing) {
        return;
    }
    animateFrame(screen, 0.0, animated, [this, guard, animated] {
        PresentedScreen *const gone = guard.data();
        if (gone == nullptr) {
            return;
        }
        if (gone->m_frame != nullptr) {
            gone->m_frame->setVisible(false);
        }
        forget(gone);
        gone->setPhase(PresentedScreen::Phase::Hidden);
        emit gone->didDisappear(animated);
        emit screensChanged();
        // Deleted later: what heard didDisappear may still be using it.
        gone->deleteLater();
    });
}

void PresentationHost::restack() {
    for (std::size_t i = 0; i < m_screens.size(); ++i) {
        if (QQuickItem *const frame = m_screens[i]->m_frame) {
            frame->setZ(static_cast<qreal>(i));
        }
    }
}

void PresentationHost::forget(PresentedScreen *screen) {
    std::erase(m_screens, screen);
}
