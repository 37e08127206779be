#pragma once

#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelDisplayContext.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelSurface.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelThemeLayout.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/ZerezozuWheelInteractions.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/ZerezozuWheelPresentation.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace SpinWheel {
class SpinWheelView;
}

// The app's wheel over a decision: the one place where a decision becomes a spinning wheel.
// Give it a surface (what to show) and interactions (the callbacks); it builds the presentation
// and shows the generic wheel inside the theme's full layout, or bare (padded, on the system
// background) for a palette card. The wheel keeps its state (rotation, result) across new
// surfaces; a change of the reset trigger sends it back to idle.
//
// From C++ (a view model, the picker):
//     wheel->setSurface(ZerezozuWheelSurface::zerezozu(zerezozu, result, preference));
//     wheel->setInteractions({.resetTrigger = ..., .onSpin = ..., .onSpinEnd = ...});
// From QML (the screen), with the view model publishing a `zerezozuWheelSurface`:
//     ZerezozuWheel {
//         surface: viewModel.surface
//         resetTrigger: viewModel.resetTrigger
//         onSpun: viewModel.handleSpinStarted()
//         onSpinEnded: (optionID, rotation) => viewModel.handleSpinEndByID(optionID, rotation)
//         onResultChanged: optionID => viewModel.handleResultChangeByID(optionID)
//         onSliceTapped: optionID => viewModel.handleSliceTapByID(optionID)
//         onNoEnabledItems: viewModel.handleNoEnabledOptions()
//         onTitleTapped: root.nameTapped()
//     }
// The signals are the QML face of the same callbacks: each fires right after its C++ callback,
// and neither fires while the presentation takes no interactions (a catalogue card). The title
// is tappable when a C++ onTitleTap is set or `titleTappable` is true. Option ids are "" for
// none.
//
// The wheel item is made with this one and runs on the main scheduler, which must be installed
// first (tests: a VirtualScheduler). Main thread only.
class ZerezozuWheel : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ZerezozuWheelSurface surface READ surface WRITE setSurface NOTIFY surfaceChanged)
    Q_PROPERTY(
        QVariant resetTrigger READ resetTrigger WRITE setResetTrigger NOTIFY resetTriggerChanged)
    Q_PROPERTY(
        bool titleTappable READ titleTappable WRITE setTitleTappable NOTIFY titleTappableChanged)
    Q_PROPERTY(ZerezozuWheelDisplayContext display READ display NOTIFY presentationChanged)
    Q_PROPERTY(bool allowsWheelInteraction READ allowsWheelInteraction NOTIFY presentationChanged)
    Q_PROPERTY(bool usesThemeLayout READ usesThemeLayout NOTIFY presentationChanged)
    Q_PROPERTY(QString themeID READ themeID NOTIFY presentationChanged)
    Q_PROPERTY(bool spinning READ isSpinning NOTIFY spinningChanged)
    // Room along the bottom edge that the screen covers with its own bar: the layout's
    // backdrop reaches under it, the wheel stays above it.
    Q_PROPERTY(qreal bottomInset READ bottomInset WRITE setBottomInset NOTIFY bottomInsetChanged)

public:
    explicit ZerezozuWheel(QQuickItem *parent = nullptr);
    ~ZerezozuWheel() override;

    const ZerezozuWheelSurface &surface() const { return m_surface; }
    void setSurface(const ZerezozuWheelSurface &surface);
    const ZerezozuWheelPresentation &presentation() const { return m_presentation; }

    // The caller's callbacks (kept even while the presentation takes no interactions, and used
    // again once it does).
    void setInteractions(ZerezozuWheelInteractions interactions);
    // What reaches the wheel: the caller's callbacks, or the default interactions while the
    // presentation takes none.
    ZerezozuWheelInteractions effectiveInteractions() const;

    // The interactions' reset trigger.
    QVariant resetTrigger() const { return m_interactions.resetTrigger; }
    void setResetTrigger(const QVariant &trigger);
    bool titleTappable() const { return m_titleTappable; }
    void setTitleTappable(bool tappable);
    qreal bottomInset() const { return m_bottomInset; }
    void setBottomInset(qreal inset);

    ZerezozuWheelDisplayContext display() const { return m_presentation.display; }
    bool allowsWheelInteraction() const { return m_presentation.allowsWheelInteraction; }
    bool usesThemeLayout() const { return m_presentation.usesThemeLayout; }
    QString themeID() const { return QString::fromStdString(m_presentation.theme.id); }
    bool isSpinning() const;

    // The generic wheel inside (for tests and the screen's shake or keyboard spin).
    SpinWheel::SpinWheelView *wheel() const { return m_wheel.get(); }
    // The layout around it: the theme's, or the bare one.
    ZerezozuWheelThemeLayout *content() const { return m_content; }

signals:
    void surfaceChanged();
    void resetTriggerChanged();
    void titleTappableChanged();
    void presentationChanged();
    void spinningChanged();
    void bottomInsetChanged();

    void titleTapped();
    void spun();
    void spinEnded(const QString &optionID, double rotation);
    void sliceTapped(const QString &optionID);
    void resultChanged(const QString &optionID);
    void noEnabledItems();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void installWheelCallbacks();
    void applyPresentation(bool layoutMayChange);
    void applyWheel();
    void rebuildContent();
    void updateColorScheme();
    void tapTitle();

    ZerezozuWheelSurface m_surface;
    ZerezozuWheelPresentation m_presentation;
    ZerezozuWheelInteractions m_interactions;
    bool m_titleTappable = false;
    qreal m_bottomInset = 0;
    QPointer<ZerezozuWheelThemeLayout> m_content;
    // What the content was built for.
    QString m_contentKey;
    // Made with this item and owned by it; a layout only places it. Last, so that it goes
    // first: its callbacks use the members above.
    std::unique_ptr<SpinWheel::SpinWheelView> m_wheel;
};
