#include "Zerezozu/Interface/UI/Presentation/AlertController.h"

#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Interface/UI/Presentation/PopoverPresentation.h"
#include "Zerezozu/Interface/UI/Presentation/PresentationHost.h"

#include <QVariantMap>
#include <algorithm>
#include <utility>

namespace {

QString styleName(AlertAction::Style style) {
    switch (style) {
    case AlertAction::Style::Default:
        return QStringLiteral("default");
    case AlertAction::Style::Cancel:
        return QStringLiteral("cancel");
    case AlertAction::Style::Destructive:
        return QStringLiteral("destructive");
    }
    return QStringLiteral("default");
}

} // namespace

AlertController::AlertController(QString title, QString message, AlertStyle style)
    : PresentedScreen(QStringLiteral("AlertController"), Style::Alert)
    , m_title(std::move(title))
    , m_message(std::move(message))
    , m_preferredStyle(style) {}

AlertController::~AlertController() = default;

void AlertController::addAction(AlertAction action) {
    m_actions.push_back(std::move(action));
    emit actionsChanged();
}

AlertController::ButtonOrder
AlertController::buttonOrder(const std::vector<AlertAction::Style> &styles) {
    ButtonOrder order;
    for (std::size_t i = 0; i < styles.size(); ++i) {
        const int index = static_cast<int>(i);
        if (styles[i] != AlertAction::Style::Cancel) {
            order.sheet.push_back(index);
        } else if (order.cancel < 0) {
            order.cancel = index;
        }
    }
    order.alert = order.sheet;
    if (order.cancel >= 0) {
        const auto place = order.sheet.size() == 1 ? order.alert.begin() : order.alert.end();
        order.alert.insert(place, order.cancel);
    }
    return order;
}

AlertController::ButtonOrder AlertController::buttonOrder() const {
    std::vector<AlertAction::Style> styles;
    styles.reserve(m_actions.size());
    for (const AlertAction &action : m_actions) {
        styles.push_back(action.style);
    }
    return buttonOrder(styles);
}

QVariantMap AlertController::actionMap(int index) const {
    if (index < 0 || index >= static_cast<int>(m_actions.size())) {
        return {{QStringLiteral("title"), QString()},
                {QStringLiteral("style"), styleName(AlertAction::Style::Default)},
                {QStringLiteral("index"), -1}};
    }
    const AlertAction &action = m_actions.at(static_cast<std::size_t>(index));
    return {{QStringLiteral("title"), action.title},
            {QStringLiteral("style"), styleName(action.style)},
            {QStringLiteral("index"), index}};
}

QVariantList AlertController::actionMaps(const std::vector<int> &indices) const {
    QVariantList list;
    for (const int index : indices) {
        list.append(actionMap(index));
    }
    return list;
}

QVariantList AlertController::alertActionList() const {
    return actionMaps(buttonOrder().alert);
}

QVariantList AlertController::sheetActionList() const {
    return actionMaps(buttonOrder().sheet);
}

QVariantMap AlertController::cancelActionMap() const {
    return actionMap(buttonOrder().cancel);
}

PopoverPresentation *AlertController::popoverPresentation() {
    if (m_preferredStyle != AlertStyle::ActionSheet) {
        return nullptr;
    }
    // Tablets show action sheets as popovers beside what they act on; phones slide them up.
    if (!m_popover && Platform::PlatformInfo::deviceIdiom() == Platform::DeviceIdiom::pad) {
        m_popover = std::make_unique<PopoverPresentation>();
    }
    return m_popover.get();
}

void AlertController::triggerAction(int index) {
    if (m_triggered || phase() != Phase::Shown || index < 0 ||
        index >= static_cast<int>(m_actions.size())) {
        return;
    }
    m_triggered = true;
    auto handler = m_actions.at(static_cast<std::size_t>(index)).handler;
    if (handler) {
        connect(
            this, &PresentedScreen::didDisappear, this,
            [handler = std::move(handler)] { handler(); }, Qt::SingleShotConnection);
    }
    host()->dismiss(this, true);
}

void AlertController::escape() {
    if (m_triggered || phase() != Phase::Shown) {
        return;
    }
    const ButtonOrder order = buttonOrder();
    if (order.cancel >= 0) {
        triggerAction(order.cancel);
    } else if (m_actions.size() == 1) {
        triggerAction(0);
    } else if (m_preferredStyle == AlertStyle::ActionSheet) {
        m_triggered = true;
        host()->dismiss(this, true);
    }
}

void AlertController::handleInteractiveDismissal() {
    if (m_preferredStyle != AlertStyle::ActionSheet) {
        return;
    }
    const auto cancel = std::find_if(m_actions.begin(), m_actions.end(), [](const AlertAction &a) {
        return a.style == AlertAction::Style::Cancel;
    });
    if (cancel != m_actions.end()) {
        triggerAction(static_cast<int>(std::distance(m_actions.begin(), cancel)));
    } else if (m_popover && !m_triggered) {
        // A popover always closes on a tap beside it, cancel button or not.
        m_triggered = true;
        host()->dismiss(this, true);
    }
}
