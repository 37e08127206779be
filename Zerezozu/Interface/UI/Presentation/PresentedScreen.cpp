/*
 * Carries one screen from construction to destruction. The constructors only record where the
 * content will come from, and loadContent() later turns that into an item filling the holder it is
 * given. The screen keeps no links to its neighbours: the screens below and above it are worked
 * out from its place in the host's list, so presenting and dismissing both go through the host.
 * Phase and detent are stored here and signalled only when they change. The destructor takes the
 * frame down while the screen itself can still be read.
 */
#include "Zerezozu/Interface/UI/Presentation/PresentedScreen.h"

#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/UI/Presentation/PresentationDelegate.h"
#include "Zerezozu/Interface/UI/Presentation/PresentationHost.h"

#include <QMetaMethod>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QRegularExpression>
#include <utility>
#include <vector>

namespace {

constexpr auto screenProperty = "presentedScreen";

void fill(QQuickItem *item, QQuickItem *holder) {
    // The parent must be set first, because an item may only be anchored to its parent or a
    // sibling.
    item->setParentItem(holder);
    QQmlProperty(item, QStringLiteral("anchors.fill")).write(QVariant::fromValue(holder));
}

// The name of the QML type the object is made from (a file's type, "HistoryView"), found up its
// class chain past the unnamed types of objects that declare something of their own; empty for
// an object of a C++ type or of such an unnamed type alone.
QString qmlTypeName(const QObject &object) {
    // The pattern is anchored at both ends: "HistoryView_QMLTYPE_12" yields "HistoryView", while
    // "HistoryView_QMLTYPE_12_QML_34" does not match and the loop moves on to its superclass.
    static const QRegularExpression fileType(QStringLiteral("^(\\w+)_QMLTYPE_\\d+$"));
    for (const QMetaObject *meta = object.metaObject(); meta != nullptr;
         meta = meta->superClass()) {
        const QRegularExpressionMatch match = fileType.match(QLatin1String(meta->className()));
        if (match.hasMatch()) {
            return match.captured(1);
        }
    }
    return {};
}

QString componentErrorText(const QQmlComponent &component) {
    QStringList lines;
    for (const QQmlError &error : component.errors()) {
        lines << error.toString();
    }
    return lines.join(QLatin1Char('\n'));
}

// Empties every page stack in the frame while the whole tree is still alive. A StackView that
// is deleted with its pages still on it resizes and reparents them from its destructor, when the
// QML file that declared them has already lost its context: their bindings then run against
// nothing and print TypeErrors.
void emptyPageStacks(QQuickItem *frame) {
    std::vector<QQuickItem *> pending{frame};
    std::vector<QQuickItem *> stacks;
    while (!pending.empty()) {
        QQuickItem *const item = pending.back();
        pending.pop_back();
        // Matched by class name, and cleared by method name below, so no private Qt Quick header
        // is needed.
        if (item->inherits("QQuickStackView")) {
            stacks.push_back(item);
        }
        const QList<QQuickItem *> children = item->childItems();
        // Children are queued only after their parent has been taken out, so a nested stack always
        // lands later in `stacks` than the one around it. Walking that list backwards relies on
        // this.
        pending.insert(pending.end(), children.begin(), children.end());
    }
    // The innermost first: a stack on a page of another goes before that page leaves.
    for (auto it = stacks.rbegin(); it != stacks.rend(); ++it) {
        QMetaObject::invokeMethod(*it, "clear");
    }
}

} // namespace

PresentedScreen::PresentedScreen(QString name, QUrl source, QVariantMap properties, Style style)
    : m_name(std::move(name))
    , m_style(style)
    , m_source(std::move(source))
    , m_properties(std::move(properties)) {}

// The component is held weakly. If it is deleted before presenting, loadContent() finds neither a
// component nor a source and fails.
PresentedScreen::PresentedScreen(QString name, QQmlComponent *component, QVariantMap properties,
                                 Style style)
    : m_name(std::move(name))
    , m_style(style)
    , m_component(component)
    , m_properties(std::move(properties)) {}

PresentedScreen::PresentedScreen(QString name, std::unique_ptr<QQuickItem> item, Style style)
    : m_name(std::move(name))
    , m_style(style)
    , m_ownedItem(std::move(item)) {}

PresentedScreen::PresentedScreen(QString name, Style style)
    : m_name(std::move(name))
    , m_style(style) {}

// The root starts out Shown with the host itself as its content, so it needs neither a frame nor
// loadContent().
PresentedScreen::PresentedScreen(RootTag, PresentationHost *host)
    : m_name(QStringLiteral("root"))
    , m_style(Style::FullScreen)
    , m_phase(Phase::Shown)
    , m_root(true)
    , m_host(host)
    , m_contentItem(host) {}

// Receivers of releasing() still find the host, frame and content in place. The host is told next,
// and the frame is deleted last.
PresentedScreen::~PresentedScreen() {
    emit releasing();
    if (m_host != nullptr && !m_root) {
        m_host->forget(this);
    }
    // The frame (and the content in it) goes first, while its bindings can still read this
    // screen rather than seeing it turn null.
    if (QQuickItem *const frame = m_frame.data()) {
        emptyPageStacks(frame);
        delete frame;
    }
}

QQuickItem *PresentedScreen::view() const {
    if (m_root) {
        return m_host;
    }
    return m_contentItem;
}

PresentedScreen *PresentedScreen::presentingScreen() const {
    if (m_host == nullptr || m_root) {
        return nullptr;
    }
    const qsizetype index = m_host->indexOf(this);
    if (index < 0) {
        return nullptr;
    }
    // With A and B presented, B has index 1 and gets A; A has index 0 and gets the root, which is
    // not in the list.
    return index == 0 ? m_host->rootScreen() : m_host->m_screens.at(index - 1);
}

PresentedScreen *PresentedScreen::presentedScreen() const {
    if (m_host == nullptr) {
        return nullptr;
    }
    const auto &screens = m_host->m_screens;
    if (m_root) {
        return screens.empty() ? nullptr : screens.front();
    }
    const qsizetype index = m_host->indexOf(this);
    // The top screen has nothing over it: with three screens, index 2 gives 3 >= 3 and so null.
    // The cast keeps the comparison signed.
    if (index < 0 || index + 1 >= static_cast<qsizetype>(screens.size())) {
        return nullptr;
    }
    return screens.at(index + 1);
}

void PresentedScreen::present(std::unique_ptr<PresentedScreen> screen, bool animated) {
    if (m_host == nullptr) {
        return; // not on screen itself: nothing to present over
    }
    m_host->present(std::move(screen), this, animated);
}

void PresentedScreen::dismiss(bool animated) {
    if (m_host == nullptr) {
        return;
    }
    if (PresentedScreen *presented = presentedScreen()) {
        m_host->dismiss(presented, animated);
    } else if (!m_root) {
        m_host->dismiss(this, animated);
    }
}

void PresentedScreen::setDismissalDelegate(PresentationDelegate *delegate) {
    m_dismissalDelegate = delegate;
}

void PresentedScreen::requestInteractiveDismissal() {
    // Swipes during a transition are ignored, so a sheet already on its way out is not dismissed a
    // second time.
    if (m_phase != Phase::Shown) {
        return;
    }
    handleInteractiveDismissal();
}

void PresentedScreen::handleInteractiveDismissal() {
    if (m_style != Style::Sheet) {
        return;
    }
    PresentationDelegate *delegate = m_dismissalDelegate.data();
    if (delegate != nullptr && !delegate->presentationShouldDismiss(this)) {
        emit interactiveDismissalRefused();
        // A receiver of the signal may have let the delegate go.
        if (PresentationDelegate *stillThere = m_dismissalDelegate.data(); stillThere != nullptr) {
            stillThere->presentationDidAttemptToDismiss(this);
        }
        return;
    }
    dismiss(true);
}

// Tries an existing item first, then the alert case, then a component, and last the source URL.
// `failure` is written only when false is returned.
bool PresentedScreen::loadContent(QQuickItem *holder, QString &failure) {
    if (m_ownedItem) {
        m_contentItem = m_ownedItem.get();
        // Ownership passes from the unique_ptr to the holder, which now deletes the item as its
        // QObject child.
        m_ownedItem.release()->setParent(holder);
        fill(m_contentItem, holder);
        return true;
    }
    if (m_style == Style::Alert) {
        m_contentItem = holder; // drawn by the frame
        return true;
    }

    QQmlEngine *const engine = qmlEngine(m_host);
    if (engine == nullptr) {
        failure = QStringLiteral("the window has no QML engine");
        return false;
    }
    std::unique_ptr<QQmlComponent> ownComponent;
    QQmlComponent *component = m_component;
    if (component == nullptr) {
        if (m_source.isEmpty()) {
            failure = QStringLiteral("the screen has no content");
            return false;
        }
        ownComponent = std::make_unique<QQmlComponent>(engine, m_source);
        component = ownComponent.get();
    }
    // A component that is still loading is refused, not waited for.
    if (!component->isReady()) {
        failure = component->isError() ? componentErrorText(*component)
                                       : QStringLiteral("the component is not ready");
        return false;
    }
    // A component made here from a URL has no creation context, so its content is created in the
    // host's context, or in the engine's root context if the host has none.
    QQmlContext *context = component->creationContext();
    if (context == nullptr) {
        context = qmlContext(m_host) != nullptr ? qmlContext(m_host) : engine->rootContext();
    }
    QObject *object = component->beginCreate(context);
    auto *item = qobject_cast<QQuickItem *>(object);
    if (item == nullptr) {
        failure = object == nullptr ? componentErrorText(*component)
                                    : QStringLiteral("the content is not an item");
        if (object != nullptr) {
            // Creation that was begun has to be completed, even for an object that is deleted
            // right after.
            component->completeCreate();
            delete object;
        }
        return false;
    }
    // The holder decides how long the item lives, not the JavaScript garbage collector.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    component->setInitialProperties(item, m_properties);
    // Checked first because setProperty() on an undeclared name would quietly add a dynamic
    // property.
    if (item->metaObject()->indexOfProperty(screenProperty) >= 0) {
        item->setProperty(screenProperty, QVariant::fromValue(this));
    }
    // Properties and parents are set between beginCreate() and completeCreate(), so
    // Component.onCompleted handlers in the content already see its initial values, this screen
    // and the items above it.
    item->setParent(holder);
    item->setParentItem(holder);
    component->completeCreate();
    if (m_namedByContent) {
        if (QString type = qmlTypeName(*item); !type.isEmpty()) {
            m_name = std::move(type);
        }
    }
    m_contentItem = item;
    fill(item, holder);
    followDetent();
    return true;
}

void PresentedScreen::followDetent() {
    const QQmlProperty declared(m_contentItem, QStringLiteral("presentationDetent"));
    if (!declared.isValid()) {
        return;
    }
    if (declared.hasNotifySignal()) {
        // The slot is looked up by its text signature, so renaming updateDetent() means changing
        // this string too.
        const QMetaMethod update =
            staticMetaObject.method(staticMetaObject.indexOfSlot("updateDetent()"));
        declared.connectNotifySignal(this, update.methodIndex());
    }
    // Reads the starting value, since the notify signal reports only later changes. A property
    // without such a signal is read just this once.
    updateDetent();
}

void PresentedScreen::updateDetent() {
    const QString value =
        m_contentItem ? m_contentItem->property("presentationDetent").toString() : QString();
    Detent detent = Detent::Large;
    if (value == QLatin1String("medium")) {
        detent = Detent::Medium;
    } else if (value != QLatin1String("large")) {
        Log::warn(
            QStringLiteral("%1: no detent is named \"%2\"; the sheet is large").arg(m_name, value));
    }
    // The detent starts as Large, so content that declares "large" from the start causes no
    // signal.
    if (detent != m_detent) {
        m_detent = detent;
        emit detentChanged();
    }
}

void PresentedScreen::setPhase(Phase phase) {
    if (m_phase == phase) {
        return;
    }
    // Stored before the signal, so receivers that read phase() get the new value.
    m_phase = phase;
    emit phaseChanged();
}
