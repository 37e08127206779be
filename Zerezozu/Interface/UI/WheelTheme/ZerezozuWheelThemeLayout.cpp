/*
 * Loads a theme's QML layout, fills it from a context and hands it to its parent item. create()
 * sets the display, title flag and wheel as initial properties, then connects the title action;
 * later updates go through the setters, which signal only real changes. A tap travels from QML
 * through tapTitle() to titleTapped() and on to the action. The container colour is worked out on
 * each read from two stored colours and the shared look.
 */
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelThemeLayout.h"

#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/UI/Common/Look.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <memory>

ZerezozuWheelThemeLayout::ZerezozuWheelThemeLayout(QQuickItem *parent)
    : QQuickItem(parent) {
    // Without a dark colour the light one serves both schemes, so a scheme change alters nothing
    // and no signal is needed. Using this as the context ends the connection with the layout.
    connect(&Look::shared(), &Look::changed, this, [this] {
        if (m_darkContainer) {
            emit containerColorChanged();
        }
    });
}

void ZerezozuWheelThemeLayout::setContainerColors(std::optional<QColor> light,
                                                  std::optional<QColor> dark) {
    m_lightContainer = std::move(light);
    m_darkContainer = std::move(dark);
    emit containerColorChanged();
}

QColor ZerezozuWheelThemeLayout::containerColor() const {
    // The light colour decides whether there is a container at all: a dark colour alone still
    // gives transparent, in line with hasContainerColor().
    if (!m_lightContainer) {
        return Qt::transparent;
    }
    return Look::shared().dark() && m_darkContainer ? *m_darkContainer : *m_lightContainer;
}

ZerezozuWheelThemeLayout *ZerezozuWheelThemeLayout::create(const QUrl &url,
                                                           const ZerezozuWheelThemeContext &context,
                                                           QQuickItem *parent) {
    QQmlEngine *const engine = parent ? qmlEngine(parent) : nullptr;
    if (!engine) {
        Log::error("A wheel layout needs a QML engine: " + url.toString());
        return nullptr;
    }
    QQmlComponent component(engine, url);
    // Passed at creation so that the layout's bindings see real values on their first evaluation,
    // not an empty display and a null wheel.
    const QVariantMap properties{
        {QStringLiteral("display"), QVariant::fromValue(context.display)},
        {QStringLiteral("titleTappable"), bool(context.onTitleTap)},
        {QStringLiteral("wheel"), QVariant::fromValue(context.wheel.data())},
    };
    // Holds the object until its type is confirmed; a component whose root is not a
    // ZerezozuWheelThemeLayout is destroyed on the early return.
    std::unique_ptr<QObject> object(
        component.createWithInitialProperties(properties, qmlContext(parent)));
    auto *const layout = qobject_cast<ZerezozuWheelThemeLayout *>(object.get());
    if (!layout) {
        Log::error("A wheel layout did not load: " + url.toString() + " " +
                   component.errorString());
        return nullptr;
    }
    object.release();
    // Both parents are needed: the QObject parent owns the layout and deletes it, the parent item
    // makes it part of the visual scene.
    layout->setParent(parent);
    layout->setParentItem(parent);
    if (context.onTitleTap) {
        // With the layout as context, the action can't run after the layout is gone.
        QObject::connect(layout, &ZerezozuWheelThemeLayout::titleTapped, layout,
                         context.onTitleTap);
    }
    return layout;
}

void ZerezozuWheelThemeLayout::setDisplay(const ZerezozuWheelDisplayContext &display) {
    if (display == m_display) {
        return;
    }
    m_display = display;
    emit displayChanged();
}

void ZerezozuWheelThemeLayout::setBottomInset(qreal inset) {
    // The comparison is relative, so going from 0 to any other inset counts as a change, while
    // rounding noise on a larger inset does not.
    if (qFuzzyCompare(inset, m_bottomInset)) {
        return;
    }
    m_bottomInset = inset;
    emit bottomInsetChanged();
}

void ZerezozuWheelThemeLayout::setTitleTappable(bool tappable) {
    if (tappable == m_titleTappable) {
        return;
    }
    m_titleTappable = tappable;
    emit titleTappableChanged();
}

void ZerezozuWheelThemeLayout::setWheel(QQuickItem *wheel) {
    if (wheel == m_wheel) {
        return;
    }
    m_wheel = wheel;
    emit wheelChanged();
}

void ZerezozuWheelThemeLayout::tapTitle() {
    if (m_titleTappable) {
        emit titleTapped();
    }
}
