#pragma once

#include "Packages/SpinWheel/Quick/QuickWheelAnimator.h"
#include "Packages/SpinWheel/Quick/SchedulerAnimation.h"
#include "Packages/SpinWheel/Sources/Engine/SpinWheelEngine.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <deque>
#include <memory>
#include <optional>

namespace SpinWheel {

// The wheel as a Qt Quick item: a square wheel of slices fitted into the item, drawn by the
// configuration's theme, spun by its button, a drag or fling, or the spin trigger. It is three
// items: the background, the slice layer and the spin button. The slices are painted once into
// the layer whenever the slices, size, scheme or theme change; a spin only turns that layer (a
// transform of its texture), and the background and the button repaint only when they change. Every
// shown rotation goes to the engine, which reports the item under the pointer at the top. The wheel
// is never mirrored in right-to-left layouts.
//
// Items and configuration come from C++ (setItems, setConfig); QML binds the scheme and the
// two triggers and listens to the signals.
class WheelPaintedPart;
class WheelSliceLayerItem;

class SpinWheelView : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(SpinWheel)
    Q_PROPERTY(QString colorScheme READ colorScheme WRITE setColorScheme NOTIFY colorSchemeChanged)
    Q_PROPERTY(QVariant spinTrigger READ spinTrigger WRITE setSpinTrigger NOTIFY spinTriggerChanged)
    Q_PROPERTY(
        QVariant resetTrigger READ resetTrigger WRITE setResetTrigger NOTIFY resetTriggerChanged)
    Q_PROPERTY(QString resultID READ resultID NOTIFY resultIDChanged)
    Q_PROPERTY(bool spinning READ isSpinning NOTIFY wheelStateChanged)

public:
    explicit SpinWheelView(QQuickItem *parent = nullptr);
    ~SpinWheelView() override;

    void setItems(SpinWheelItems items);
    // The first configuration also sets the state and rotation the wheel starts in (its
    // initialState and initialRotation); later ones rebuild the slices only.
    void setConfig(SpinWheelConfig config);
    SpinWheelEngine &engine() { return *m_engine; }
    const SpinWheelEngine &engine() const { return *m_engine; }

    // C++ callbacks, called beside the signals (shouldSpin only here).
    void setShouldSpin(SpinWheelEngine::ShouldSpin callback);
    void setOnSpin(SpinWheelEngine::OnSpin callback) { m_onSpin = std::move(callback); }
    void setOnSpinEnd(SpinWheelEngine::OnSpinEnd callback) { m_onSpinEnd = std::move(callback); }
    void setOnSliceTap(SpinWheelEngine::OnSliceTap callback) { m_onSliceTap = std::move(callback); }
    void setOnResultChange(SpinWheelEngine::OnResultChange callback) {
        m_onResultChange = std::move(callback);
    }
    void setOnNoEnabledItems(SpinWheelEngine::OnNoEnabledItems callback) {
        m_onNoEnabledItems = std::move(callback);
    }

    QString colorScheme() const {
        return m_dark ? QStringLiteral("dark") : QStringLiteral("light");
    }
    void setColorScheme(const QString &scheme);
    QVariant spinTrigger() const { return m_spinTrigger; }
    void setSpinTrigger(const QVariant &trigger);
    QVariant resetTrigger() const { return m_resetTrigger; }
    void setResetTrigger(const QVariant &trigger);
    QString resultID() const;
    bool isSpinning() const { return m_engine->state().isSpinning(); }

    // The wheel's square inside the item, in item coordinates.
    QRectF wheelRect() const;
    // The rotation drawn now, radians, clockwise.
    double shownRotation() const { return m_animator.shownRotation(); }
    // How many times the slice layer was painted (it must not be while the wheel turns).
    int sliceLayerPaintCount() const { return m_layerPaints; }
    // The spin button's own item (the wheel's child, over the slices).
    QQuickItem *buttonItem() const;
    bool isButtonPressed() const { return m_buttonPressed; }
    double buttonScale() const { return m_buttonScale; }

    Q_INVOKABLE void spin();
    Q_INVOKABLE void reset();

signals:
    void colorSchemeChanged();
    void spinTriggerChanged();
    void resetTriggerChanged();
    void resultIDChanged();
    void wheelStateChanged();
    void spun();
    void spinEnded(const QString &itemID, double rotation);
    void sliceTapped(const QString &itemID);
    void resultChanged(const QString &itemID, const QString &title);
    void noEnabledItems();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent *event) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    // A new engine, as a newly made wheel: in the configuration's initial state and rotation.
    void startEngine(SpinWheelItems items, SpinWheelConfig config);
    void installEngineCallbacks();
    void press(QPointF itemPoint);
    void move(QPointF itemPoint);
    void release(QPointF itemPoint);
    WheelDragValue dragValue(QPointF wheelPoint, bool withVelocity);
    bool insideButton(QPointF wheelPoint) const;
    void pressButton();
    void releaseButton(bool inside);
    double now() const;
    void invalidateLayer();
    // The background and the button repaint; the layer keeps its slices.
    void invalidateParts();
    void applyRotation();
    void paintBackground(QPainter &painter) const;
    void paintButton(QPainter &painter);
    // Lays the theme's button material over the button (needs the QML engine of the tree the
    // wheel is in); takes away one the theme no longer has.
    void updateButtonMaterial();

    ZerezozuCore::Scheduler &m_scheduler;
    QuickWheelAnimator m_animator;
    std::unique_ptr<SpinWheelEngine> m_engine;

    SpinWheelEngine::ShouldSpin m_shouldSpin;
    // Whether the caller has given a configuration yet.
    bool m_configured = false;
    bool m_dark = false;
    QVariant m_spinTrigger;
    QVariant m_resetTrigger;

    // The three parts, children of this item (which owns them).
    WheelPaintedPart *m_background = nullptr;
    WheelSliceLayerItem *m_layer = nullptr;
    WheelPaintedPart *m_button = nullptr;
    QPointer<QQuickItem> m_buttonMaterial;
    std::string m_buttonMaterialTheme;
    bool m_layerValid = false;
    int m_layerPaints = 0;

    enum class Touch { none, wheel, button };
    Touch m_touch = Touch::none;
    QPointF m_touchStart;
    struct Sample {
        double time;
        QPointF location;
    };
    std::deque<Sample> m_samples;

    bool m_buttonPressed = false;
    double m_buttonScale = 1;
    std::optional<double> m_pressStartTime;
    SchedulerAnimation m_buttonAnimation;

    SpinWheelEngine::OnSpin m_onSpin;
    SpinWheelEngine::OnSpinEnd m_onSpinEnd;
    SpinWheelEngine::OnSliceTap m_onSliceTap;
    SpinWheelEngine::OnResultChange m_onResultChange;
    SpinWheelEngine::OnNoEnabledItems m_onNoEnabledItems;
};

} // namespace SpinWheel
