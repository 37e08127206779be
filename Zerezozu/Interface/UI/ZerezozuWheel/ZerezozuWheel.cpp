#include "Zerezozu/Interface/UI/ZerezozuWheel/ZerezozuWheel.h"

#include "Packages/SpinWheel/Quick/SpinWheelView.h"
#include "Zerezozu/Domain/Extensions/OptionWheelItem.h"
#include "Zerezozu/Interface/UI/Common/Look.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelThemeLayout.h"

#include <QQmlEngine>

namespace {

const QUrl &bareLayout() {
    static const QUrl url(QStringLiteral(
        "qrc:/qt-project.org/imports/Zerezozu/UI/ZerezozuWheel/ZerezozuWheelBareLayout.qml"));
    return url;
}

std::optional<ZerezozuCore::Option> optionOf(const SpinWheel::SpinWheelItemPtr &item) {
    if (const auto *const optionItem = dynamic_cast<const OptionWheelItem *>(item.get())) {
        return optionItem->option();
    }
    return std::nullopt;
}

QString idOf(const std::optional<ZerezozuCore::Option> &option) {
    return option ? QString::fromStdString(option->id()) : QString();
}

SpinWheel::SpinWheelItems wheelItems(const std::vector<ZerezozuCore::Option> &options) {
    SpinWheel::SpinWheelItems items;
    items.reserve(options.size());
    for (const ZerezozuCore::Option &option : options) {
        items.push_back(std::make_shared<const OptionWheelItem>(option));
    }
    return items;
}

} // namespace

ZerezozuWheel::ZerezozuWheel(QQuickItem *parent)
    : QQuickItem(parent)
    , m_presentation(m_surface)
    , m_wheel(std::make_unique<SpinWheel::SpinWheelView>()) {
    // Owned here, never by a QML engine that sees it as a layout's property.
    QQmlEngine::setObjectOwnership(m_wheel.get(), QQmlEngine::CppOwnership);
    m_wheel->setParentItem(this);
    m_wheel->setObjectName(QStringLiteral("zerezozuSpinWheel"));
    installWheelCallbacks();
    connect(m_wheel.get(), &SpinWheel::SpinWheelView::wheelStateChanged, this,
            &ZerezozuWheel::spinningChanged);
    connect(&Look::shared(), &Look::changed, this, &ZerezozuWheel::updateColorScheme);
    updateColorScheme();
    applyWheel();
}

ZerezozuWheel::~ZerezozuWheel() {
    // The layout goes before the wheel it places.
    delete m_content.data();
}

void ZerezozuWheel::setSurface(const ZerezozuWheelSurface &surface) {
    m_surface = surface;
    m_presentation = ZerezozuWheelPresentation(m_surface);
    applyPresentation(true);
    emit surfaceChanged();
}

void ZerezozuWheel::setInteractions(ZerezozuWheelInteractions interactions) {
    const bool triggerChanged = interactions.resetTrigger != m_interactions.resetTrigger;
    const bool tappableChanged = bool(interactions.onTitleTap) != bool(m_interactions.onTitleTap);
    m_interactions = std::move(interactions);
    applyPresentation(tappableChanged);
    if (triggerChanged) {
        emit resetTriggerChanged();
    }
}

ZerezozuWheelInteractions ZerezozuWheel::effectiveInteractions() const {
    return m_presentation.allowsWheelInteraction ? m_interactions : ZerezozuWheelInteractions{};
}

void ZerezozuWheel::setResetTrigger(const QVariant &trigger) {
    if (trigger == m_interactions.resetTrigger) {
        return;
    }
    m_interactions.resetTrigger = trigger;
    applyWheel();
    emit resetTriggerChanged();
}

void ZerezozuWheel::setBottomInset(qreal inset) {
    if (qFuzzyCompare(inset, m_bottomInset)) {
        return;
    }
    m_bottomInset = inset;
    if (m_content) {
        m_content->setBottomInset(inset);
    }
    emit bottomInsetChanged();
}

void ZerezozuWheel::setTitleTappable(bool tappable) {
    if (tappable == m_titleTappable) {
        return;
    }
    m_titleTappable = tappable;
    applyPresentation(true);
    emit titleTappableChanged();
}

bool ZerezozuWheel::isSpinning() const {
    return m_wheel && m_wheel->isSpinning();
}

void ZerezozuWheel::installWheelCallbacks() {
    // The callbacks read the interactions when they fire, so new ones need no reinstalling.
    m_wheel->setShouldSpin([this] {
        const ZerezozuWheelInteractions interactions = effectiveInteractions();
        return !interactions.shouldSpin || interactions.shouldSpin();
    });
    m_wheel->setOnSpin([this] {
        if (!m_presentation.allowsWheelInteraction) {
            return;
        }
        if (m_interactions.onSpin) {
            m_interactions.onSpin();
        }
        emit spun();
    });
    m_wheel->setOnSpinEnd([this](const SpinWheel::SpinWheelItemPtr &item, double rotation) {
        if (!m_presentation.allowsWheelInteraction) {
            return;
        }
        const std::optional<ZerezozuCore::Option> option = optionOf(item);
        if (m_interactions.onSpinEnd) {
            m_interactions.onSpinEnd(option, rotation);
        }
        emit spinEnded(idOf(option), rotation);
    });
    m_wheel->setOnSliceTap([this](const SpinWheel::SpinWheelItemPtr &item) {
        if (!m_presentation.allowsWheelInteraction) {
            return;
        }
        const std::optional<ZerezozuCore::Option> option = optionOf(item);
        if (!option) {
            return;
        }
        if (m_interactions.onSliceTap) {
            m_interactions.onSliceTap(*option);
        }
        emit sliceTapped(idOf(option));
    });
    m_wheel->setOnResultChange([this](const SpinWheel::SpinWheelItemPtr &item) {
        if (!m_presentation.allowsWheelInteraction) {
            return;
        }
        const std::optional<ZerezozuCore::Option> option = optionOf(item);
        if (m_interactions.onResultChange) {
            m_interactions.onResultChange(option);
        }
        emit resultChanged(idOf(option));
    });
    m_wheel->setOnNoEnabledItems([this] {
        if (!m_presentation.allowsWheelInteraction) {
            return;
        }
        if (m_interactions.onNoEnabledItems) {
            m_interactions.onNoEnabledItems();
        }
        emit noEnabledItems();
    });
}

void ZerezozuWheel::applyPresentation(bool layoutMayChange) {
    applyWheel();
    if (layoutMayChange || !m_content) {
        rebuildContent();
    } else {
        m_content->setDisplay(m_presentation.display);
    }
    emit presentationChanged();
}

void ZerezozuWheel::applyWheel() {
    if (!m_wheel) {
        return;
    }
    m_wheel->setItems(wheelItems(m_presentation.items));
    m_wheel->setConfig(m_presentation.config);
    // A card takes no touches, and its wheel ignores any trigger handed to it.
    m_wheel->setEnabled(m_presentation.allowsWheelInteraction);
    m_wheel->setResetTrigger(effectiveInteractions().resetTrigger);
}

void ZerezozuWheel::rebuildContent() {
    if (!isComponentComplete() || !m_wheel) {
        return;
    }
    const bool tappable = m_presentation.allowsWheelInteraction &&
                          (bool(m_interactions.onTitleTap) || m_titleTappable);
    const QString key = QString::fromStdString(m_presentation.theme.id) +
                        QLatin1String(m_presentation.usesThemeLayout ? ":layout" : ":bare") +
                        QLatin1String(tappable ? ":tappable" : "");
    if (m_content && key == m_contentKey) {
        m_content->setDisplay(m_presentation.display);
        return;
    }
    // The wheel outlives the old layout: take it back before the layout goes.
    m_wheel->setParentItem(this);
    if (m_content) {
        // Later, not now: this may run inside one of the old layout's own signals.
        m_content->setWheel(nullptr);
        m_content->setVisible(false);
        m_content->setParentItem(nullptr);
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    ZerezozuWheelThemeContext context{m_presentation.display, {}, m_wheel.get()};
    if (tappable) {
        context.onTitleTap = [this] { tapTitle(); };
    }
    m_content = m_presentation.usesThemeLayout
                    ? qobject_cast<ZerezozuWheelThemeLayout *>(
                          m_presentation.theme.makeContent(context, this))
                    : ZerezozuWheelThemeLayout::create(bareLayout(), context, this);
    m_contentKey = key;
    if (m_content) {
        m_content->setSize(size());
        m_content->setBottomInset(m_bottomInset);
    }
}

void ZerezozuWheel::tapTitle() {
    if (!m_presentation.allowsWheelInteraction) {
        return;
    }
    if (m_interactions.onTitleTap) {
        m_interactions.onTitleTap();
    }
    emit titleTapped();
}

void ZerezozuWheel::updateColorScheme() {
    if (m_wheel) {
        m_wheel->setColorScheme(Look::shared().dark() ? QStringLiteral("dark")
                                                      : QStringLiteral("light"));
    }
}

void ZerezozuWheel::componentComplete() {
    QQuickItem::componentComplete();
    rebuildContent();
}

void ZerezozuWheel::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (m_content) {
        m_content->setSize(newGeometry.size());
    }
}
