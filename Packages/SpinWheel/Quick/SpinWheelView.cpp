/*
 * Shows a wheel as stacked Qt Quick items and turns touches, property changes and calls into
 * requests to an engine that decides how the wheel spins. The slices are painted once into an
 * image, and a turn changes just the rotation of the item holding it, driven by the animator.
 * Changes that affect the picture mark it stale, and the repaint waits for the next polish.
 * Pointer input goes through press, move and release, which send a touch either to the button or
 * to the engine as a drag. Results come back through engine callbacks, which must be installed
 * again whenever the engine is replaced.
 */
#include "Packages/SpinWheel/Quick/SpinWheelView.h"

#include "Packages/SpinWheel/Quick/SliceLayer.h"
#include "Packages/SpinWheel/Quick/Themes/SpinWheelThemes.h"
#include "Packages/SpinWheel/Quick/WheelParts.h"

#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

namespace SpinWheel {
namespace {

// Velocity of a release is measured over the touch's last tenth of a second.
constexpr double velocityWindow = 0.1;

// Holds the wheel's settings until a caller passes its own through setConfig.
SpinWheelConfig defaultConfig() {
    return SpinWheelConfig(true, true, 5, true, WheelPalette::defaultPalette(),
                           SpinWheelThemes::defaultTheme(), 0, SpinWheelState::idle());
}

// A null item, meaning no slice, becomes an empty string, because the signals carry strings and
// not pointers.
QString idOf(const SpinWheelItemPtr &item) {
    return item ? QString::fromStdString(item->id()) : QString();
}

} // namespace

SpinWheelView::SpinWheelView(QQuickItem *parent)
    : QQuickItem(parent)
    , m_scheduler(ZerezozuCore::mainScheduler())
    , m_animator(m_scheduler)
    , m_buttonAnimation(m_scheduler) {
    // Siblings with equal z are drawn in creation order, so this order puts the slices over the
    // background and the button over the slices.
    m_background = new WheelPaintedPart(this);
    m_layer = new WheelSliceLayerItem(this);
    m_button = new WheelPaintedPart(this);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    m_background->setObjectName(QStringLiteral("wheelBackground"));
    m_layer->setObjectName(QStringLiteral("wheelSliceLayer"));
    m_button->setObjectName(QStringLiteral("wheelSpinButton"));
    m_background->setPainter([this](QPainter &painter) { paintBackground(painter); });
    m_button->setPainter([this](QPainter &painter) { paintButton(painter); });
    m_animator.setOnShownChanged([this] { applyRotation(); });
    // An engine exists from construction on, so the other methods use m_engine without a null
    // check.
    startEngine(SpinWheelItems{}, defaultConfig());
}

// Both animations call back into this view and its child items, so they are stopped before any
// member is destroyed.
SpinWheelView::~SpinWheelView() {
    m_buttonAnimation.stop();
    m_animator.cancel();
}

// The items arrive by value, so a list passed from the engine about to be destroyed outlives it.
// On the first call there is no engine yet, and the reset does nothing.
void SpinWheelView::startEngine(SpinWheelItems items, SpinWheelConfig config) {
    m_animator.cancel();
    // The old engine lets go of the animator's frames as it goes, so it goes first.
    m_engine.reset();
    // The starting rotation is read here because the configuration is moved into the engine on the
    // next statement.
    m_animator.setShownRotation(config.initialRotation);
    m_engine = std::make_unique<SpinWheelEngine>(std::move(items), std::move(config), m_animator,
                                                 m_scheduler);
    installEngineCallbacks();
    // The first shown rotation is the view's to report; the animator reports the rest.
    m_engine->reportRotation(m_animator.shownRotation());
    invalidateLayer();
}

// In each event lambda the C++ callback runs before the signal is emitted. The lambdas look up
// members such as m_onSpin when they fire, so replacing one needs no reinstall. The shouldSpin
// callback is handed over itself, which is why its setter also passes it to the engine.
void SpinWheelView::installEngineCallbacks() {
    m_engine->setShouldSpin(m_shouldSpin);
    m_engine->setOnSpin([this] {
        if (m_onSpin)
            m_onSpin();
        emit spun();
    });
    m_engine->setOnSpinEnd([this](const SpinWheelItemPtr &item, double rotation) {
        if (m_onSpinEnd)
            m_onSpinEnd(item, rotation);
        emit spinEnded(idOf(item), rotation);
    });
    m_engine->setOnSliceTap([this](const SpinWheelItemPtr &item) {
        if (m_onSliceTap)
            m_onSliceTap(item);
        emit sliceTapped(idOf(item));
    });
    m_engine->setOnResultChange([this](const SpinWheelItemPtr &item) {
        if (m_onResultChange)
            m_onResultChange(item);
        // The property's change is announced first, so bindings on the result's id have been told
        // by the time resultChanged handlers run.
        emit resultIDChanged();
        emit resultChanged(idOf(item), item ? QString::fromStdString(item->title()) : QString());
    });
    m_engine->setOnNoEnabledItems([this] {
        if (m_onNoEnabledItems)
            m_onNoEnabledItems();
        emit noEnabledItems();
    });
    m_engine->setOnSlicesChanged([this] { invalidateLayer(); });
    m_engine->setOnStateChanged([this] { emit wheelStateChanged(); });
}

void SpinWheelView::setItems(SpinWheelItems items) {
    m_engine->setItems(std::move(items));
}

void SpinWheelView::setConfig(SpinWheelConfig config) {
    // The caller's first configuration is the one the wheel is made with: it starts in that
    // configuration's state, turned to its rotation. Later ones leave both to the wheel, as
    // does a first one that comes once the wheel is already in use.
    const bool untouched = m_engine->state().isIdle() && !m_engine->isDragging() &&
                           !m_engine->isSpinEndPending() && !m_animator.isAnimating();
    if (!m_configured && untouched) {
        m_configured = true;
        startEngine(m_engine->items(), std::move(config));
        emit wheelStateChanged();
        return;
    }
    m_configured = true;
    // Compared before the configuration is moved away. Themes are told apart by id alone, so a
    // theme with an unchanged id causes no repaint from here.
    const bool themeChanged = config.theme.id != m_engine->config().theme.id;
    m_engine->setConfig(std::move(config));
    if (themeChanged) {
        invalidateLayer();
        invalidateParts();
        updateButtonMaterial();
    }
}

void SpinWheelView::setShouldSpin(SpinWheelEngine::ShouldSpin callback) {
    // Kept here too: a new engine (the first configuration's) gets it again.
    m_shouldSpin = std::move(callback);
    m_engine->setShouldSpin(m_shouldSpin);
}

// Any string other than "dark" selects the light scheme, so going from "light" to an empty string
// changes nothing and emits nothing.
void SpinWheelView::setColorScheme(const QString &scheme) {
    const bool dark = scheme == QLatin1String("dark");
    if (dark == m_dark)
        return;
    m_dark = dark;
    invalidateLayer();
    invalidateParts();
    emit colorSchemeChanged();
}

// Spins on a change of value, not on the value itself. A null or undefined value is stored and
// announced but does not spin, so going 1, null, 1 spins twice while setting 1 again spins once.
void SpinWheelView::setSpinTrigger(const QVariant &trigger) {
    if (trigger == m_spinTrigger)
        return;
    m_spinTrigger = trigger;
    emit spinTriggerChanged();
    if (trigger.isValid() && !trigger.isNull())
        m_engine->spin();
}

// Unlike the spin trigger, a change to null also acts: any different value resets the wheel.
void SpinWheelView::setResetTrigger(const QVariant &trigger) {
    if (trigger == m_resetTrigger)
        return;
    m_resetTrigger = trigger;
    emit resetTriggerChanged();
    m_engine->reset();
}

QString SpinWheelView::resultID() const {
    const auto &id = m_engine->resultID();
    return id ? QString::fromStdString(*id) : QString();
}

void SpinWheelView::spin() {
    m_engine->spin();
}

void SpinWheelView::reset() {
    m_engine->reset();
}

// The overhang is measured for the largest square that fits, then the square shrinks if both do
// not fit. In a 300 by 300 item with an overhang of 20, the side is 280 and the square starts at
// (10, 20). In a 300 by 400 item the side stays 300 and the square starts at (0, 60).
QRectF SpinWheelView::wheelRect() const {
    const double fitted = std::max(0.0, std::min(width(), height()));
    // Room above the square for what the theme draws over its top, the two centred together.
    const double overhang = std::max(0.0, m_engine->config().theme.topOverhang(
                                              SpinWheelBackgroundContext{QSizeF(fitted, fitted)}));
    const double side = std::max(0.0, std::min(width(), height() - overhang));
    return QRectF((width() - side) / 2, (height() - side - overhang) / 2 + overhang, side, side);
}

QQuickItem *SpinWheelView::buttonItem() const {
    return m_button;
}

// Only marks the image stale and asks for a polish, so several changes before the next frame cost
// one repaint.
void SpinWheelView::invalidateLayer() {
    m_layerValid = false;
    polish();
}

void SpinWheelView::invalidateParts() {
    m_background->update();
    m_button->update();
}

// The animator counts in radians and QQuickItem in degrees: a shown rotation of pi / 2 becomes 90.
void SpinWheelView::applyRotation() {
    m_layer->setRotation(m_animator.shownRotation() * 180 / std::numbers::pi);
}

void SpinWheelView::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A move without a change of size keeps the painted image and parts.
    if (newGeometry.size() != oldGeometry.size()) {
        invalidateLayer();
        invalidateParts();
    }
}

void SpinWheelView::itemChange(ItemChange change, const ItemChangeData &value) {
    QQuickItem::itemChange(change, value);
    // Another window may have another pixel density.
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged) {
        invalidateLayer();
        invalidateParts();
    }
    // The QML engine is found through the parent chain, so a new parent or scene can make a
    // material possible that could not be created before.
    if (change == ItemSceneChange || change == ItemParentHasChanged)
        updateButtonMaterial();
}

void SpinWheelView::updatePolish() {
    const QRectF square = wheelRect();
    // The background and button cover the whole item, not just the square, so the theme has room
    // to draw above the wheel's top.
    m_background->setSize(size());
    m_button->setSize(size());
    if (m_buttonMaterial)
        m_buttonMaterial->setSize(size());
    m_layer->setPosition(square.topLeft());
    m_layer->setSize(square.size());
    applyRotation();
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QImage &painted = m_layer->image();
    // The image is reused while it is marked valid and still fits the pixel density and width. A
    // square 280.5 points wide at a ratio of 2 needs an image 561 pixels wide. The geometry above
    // is set before this test, so a moved square is placed correctly even when nothing is
    // repainted.
    if (m_layerValid && qFuzzyCompare(painted.devicePixelRatio(), ratio) &&
        painted.width() == static_cast<int>(std::ceil(square.width() * ratio)))
        return;
    m_layerValid = true;
    if (square.isEmpty()) {
        m_layer->setImage({});
        return;
    }
    m_layer->setImage(paintSliceLayer(m_engine->slices(), m_engine->config().theme, square.width(),
                                      ratio, SpinWheelEnvironment{m_dark}));
    // Counts real paints; reused images and empty squares do not add to it.
    ++m_layerPaints;
}

void SpinWheelView::updateButtonMaterial() {
    const SpinWheelTheme &theme = m_engine->config().theme;
    // An item created from C++ may have no QML engine of its own, so the search climbs to the
    // nearest ancestor that has one.
    QQmlEngine *engine = nullptr;
    for (QQuickItem *item = this; item && !engine; item = item->parentItem())
        engine = qmlEngine(item);
    // An empty string means no material: either the theme has none or no engine was found.
    const std::string wanted = theme.buttonMaterial && engine ? theme.id : std::string();
    // Nothing to do when no material is wanted and none was before, or when the wanted one is in
    // place. A theme already recorded but without its item is tried again.
    if (wanted == m_buttonMaterialTheme && (wanted.empty() || m_buttonMaterial))
        return;
    if (m_buttonMaterial) {
        // Leaves the scene at once, while the deletion itself waits for the event loop.
        m_buttonMaterial->setParentItem(nullptr);
        m_buttonMaterial->deleteLater();
    }
    // The button shows as painted again until a material covers it.
    m_button->setVisible(true);
    m_buttonMaterialTheme = wanted;
    if (wanted.empty())
        return;
    QQmlComponent component(engine);
    component.setData("import SpinWheel\nSurfaceMaterial {}", QUrl());
    if (component.isError()) {
        qWarning("The spin button's material did not load: %s",
                 qPrintable(component.errorString()));
        return;
    }
    const SurfaceMaterialParameters &material = *theme.buttonMaterial;
    // The values are set during creation, before the component completes, so it starts with the
    // painted button as its source. The unique_ptr deletes the object if it turns out not to be an
    // item.
    std::unique_ptr<QObject> object(component.createWithInitialProperties(
        {{QStringLiteral("source"), QVariant::fromValue<QQuickItem *>(m_button)},
         {QStringLiteral("material"), QString::fromStdString(material.material)},
         {QStringLiteral("grainScale"), material.grainScale},
         {QStringLiteral("relief"), material.relief},
         {QStringLiteral("roughness"), material.roughness},
         {QStringLiteral("specularStrength"), material.specularStrength},
         {QStringLiteral("flowStrength"), material.flowStrength}}));
    auto *const item = qobject_cast<QQuickItem *>(object.get());
    if (!item) {
        qWarning("The spin button's material did not load: %s",
                 qPrintable(component.errorString()));
        return;
    }
    // Ownership passes from the unique_ptr to this view: the QObject parent deletes the item with
    // the view, C++ ownership keeps the QML garbage collector away, and the parent item puts it in
    // the scene.
    object.release();
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParent(this);
    item->setParentItem(this);
    item->setObjectName(QStringLiteral("wheelSpinButtonMaterial"));
    // Over the button, the size of the wheel (the button paints in the wheel's square).
    item->setZ(m_button->z() + 1);
    item->setPosition(QPointF(0, 0));
    item->setSize(size());
    m_buttonMaterial = item;
}

// The painter's origin is moved to the square's corner, so the theme draws in wheel coordinates
// and anything above the top has a negative y.
void SpinWheelView::paintBackground(QPainter &painter) const {
    const QRectF square = wheelRect();
    if (square.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(square.topLeft());
    m_engine->config().theme.wheelBackground(painter, SpinWheelBackgroundContext{square.size()},
                                             SpinWheelEnvironment{m_dark});
    painter.restore();
}

void SpinWheelView::paintButton(QPainter &painter) {
    const QRectF square = wheelRect();
    if (square.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(square.topLeft());
    m_engine->config().theme.spinButton(
        painter, SpinWheelButtonContext{square.size(), [this](double) { m_engine->spin(); }},
        SpinWheelButtonAppearance{m_buttonPressed, m_buttonScale}, SpinWheelEnvironment{m_dark});
    painter.restore();
}

// Seconds on the scheduler's clock, used for both drag samples and the length of a button press.
double SpinWheelView::now() const {
    return std::chrono::duration<double>(m_scheduler.now().time_since_epoch()).count();
}

// The theme gives the diameter as a fraction of the wheel's side: 0.2 on a 300 point wheel gives a
// radius of 30. A point exactly on the edge counts as inside.
bool SpinWheelView::insideButton(QPointF wheelPoint) const {
    const QRectF square = wheelRect();
    const double radius = m_engine->config().theme.buttonBehavior.diameter *
                          std::min(square.width(), square.height()) / 2;
    const QPointF offset = wheelPoint - QPointF(square.width() / 2, square.height() / 2);
    return std::hypot(offset.x(), offset.y()) <= radius;
}

WheelDragValue SpinWheelView::dragValue(QPointF wheelPoint, bool withVelocity) {
    const double time = now();
    m_samples.push_back({time, wheelPoint});
    // Drops samples older than the window but keeps two, so a velocity can still be formed after a
    // pause. With samples at 0, 0.05 and 0.2 seconds, the first goes and the one at 0.05 stays,
    // although it is 0.15 old.
    while (m_samples.size() > 2 && time - m_samples.front().time > velocityWindow)
        m_samples.pop_front();
    QPointF velocity;
    if (withVelocity && m_samples.size() >= 2) {
        const Sample &first = m_samples.front();
        const double elapsed = time - first.time;
        // Two samples with the same time would divide by zero; the velocity then stays zero.
        if (elapsed > 0)
            velocity = (wheelPoint - first.location) / elapsed;
    }
    // The predicted end lies a quarter of a second ahead at the measured velocity. A drag of 50
    // points in 0.1 seconds is 500 points per second, so it is 125 points further on. Without a
    // velocity it equals the location.
    return WheelDragValue{
        .location = wheelPoint,
        .startLocation = m_touchStart,
        .translation = wheelPoint - m_touchStart,
        .predictedEndLocation = wheelPoint + velocity / 4,
        .time = time,
    };
}

// Where the touch lands decides its target for its whole life: one that starts on the button never
// becomes a drag, even if it slides off. The start point is stored first because dragValue
// measures the translation from it.
void SpinWheelView::press(QPointF itemPoint) {
    const QPointF point = itemPoint - wheelRect().topLeft();
    m_samples.clear();
    m_touchStart = point;
    if (insideButton(point)) {
        m_touch = Touch::button;
        pressButton();
        return;
    }
    m_touch = Touch::wheel;
    m_engine->dragChanged(dragValue(point, false), wheelRect().size());
}

void SpinWheelView::move(QPointF itemPoint) {
    const QPointF point = itemPoint - wheelRect().topLeft();
    if (m_touch == Touch::wheel)
        m_engine->dragChanged(dragValue(point, false), wheelRect().size());
}

void SpinWheelView::release(QPointF itemPoint) {
    const QPointF point = itemPoint - wheelRect().topLeft();
    // The touch is cleared before anything is called, so an ungrab arriving during or after the
    // release finds no touch and does not end it twice.
    const Touch touch = std::exchange(m_touch, Touch::none);
    if (touch == Touch::button)
        releaseButton(insideButton(point));
    else if (touch == Touch::wheel)
        m_engine->dragEnded(dragValue(point, true), wheelRect().size());
    // Cleared last, since dragValue needs the samples for the release velocity.
    m_samples.clear();
}

void SpinWheelView::pressButton() {
    const SpinWheelButtonBehavior &behavior = m_engine->config().theme.buttonBehavior;
    m_buttonPressed = true;
    m_pressStartTime = now();
    // Starts from the current scale rather than 1, so a press during the release animation
    // continues without a jump.
    m_buttonAnimation.start(m_buttonScale, behavior.pressedScale, behavior.press,
                            [this](double scale, bool) {
                                m_buttonScale = scale;
                                m_button->update();
                            });
    m_button->update();
}

void SpinWheelView::releaseButton(bool inside) {
    const SpinWheelButtonBehavior behavior = m_engine->config().theme.buttonBehavior;
    // Must be read before the start time is cleared below.
    const double held = m_pressStartTime ? now() - *m_pressStartTime : 0;
    m_pressStartTime.reset();
    m_buttonPressed = false;
    m_buttonAnimation.start(m_buttonScale, 1, behavior.release, [this](double scale, bool) {
        m_buttonScale = scale;
        m_button->update();
    });
    m_button->update();
    // A release outside the button acts only if the theme allows it. The value passed on is the
    // time held in seconds, such as 0.8, when the theme asks for it, and 0 otherwise.
    if (inside || behavior.actsOnReleaseOutside) {
        const double value = behavior.passesHoldDuration ? held : 0;
        SpinWheelButtonContext{wheelRect().size(), [this](double) { m_engine->spin(); }}.spin(
            value);
    }
}

// Accepting the press makes this item the mouse grabber, so the moves and the release come here
// too.
void SpinWheelView::mousePressEvent(QMouseEvent *event) {
    press(event->position());
    event->accept();
}

void SpinWheelView::mouseMoveEvent(QMouseEvent *event) {
    move(event->position());
    event->accept();
}

void SpinWheelView::mouseReleaseEvent(QMouseEvent *event) {
    release(event->position());
    event->accept();
}

// Stored points are relative to the wheel's square while release expects item coordinates, so the
// square's corner is added back. Without samples the touch's start point is used.
void SpinWheelView::mouseUngrabEvent() {
    // A grab taken away (a flickable took over) ends the touch where it last was.
    if (m_touch != Touch::none)
        release(m_samples.empty() ? m_touchStart + wheelRect().topLeft()
                                  : m_samples.back().location + wheelRect().topLeft());
}

void SpinWheelView::touchEvent(QTouchEvent *event) {
    if (event->points().isEmpty()) {
        event->ignore();
        return;
    }
    // Follows the first point of each event; other fingers are not looked at.
    const QEventPoint &point = event->points().first();
    switch (point.state()) {
    case QEventPoint::Pressed:
        press(point.position());
        break;
    case QEventPoint::Updated:
        move(point.position());
        break;
    case QEventPoint::Released:
        release(point.position());
        break;
    default:
        break;
    }
    // A cancelled touch ends like a release. The check on m_touch skips this when the point's own
    // state has already ended it above.
    if (event->type() == QEvent::TouchCancel && m_touch != Touch::none)
        release(point.position());
    event->accept();
}

} // namespace SpinWheel
