/*
 * Hosts a QML view in a presented screen and lets that view take part in its own dismissal.
 * makeNavigationController() builds a HostingController and attaches a HostingBridge, which
 * becomes the screen's dismissal delegate and is given to the view's root once it has loaded.
 * Dismissal questions then run from the screen through the bridge to a C++ callback or a QML
 * function. The controller also logs each stage of the screen's life under the view's name.
 */
#include "Platform/Appearance/RoundedFontDesign.h"
#include "Zerezozu/UI/Presentation/View+HostingBridge.h"
#include "Zerezozu/Utilities/Log.h"

#include <QFileInfo>
#include <QFont>
#include <QQuickItem>
#include <utility>

namespace {

// A root item opts in to receiving the bridge by declaring a property of this name.
constexpr auto bridgeProperty = "hostingBridge";

} // namespace

HostingBridge::HostingBridge(QObject *parent)
    : PresentationDelegate(parent) {}

HostingBridge::~HostingBridge() = default;

void HostingBridge::setViewController(PresentedScreen *viewController) {
    if (m_viewController != viewController) {
        m_viewController = viewController;
        emit viewControllerChanged();
    }
    // Outside the check above, so setting the same screen again also makes this bridge its
    // delegate again.
    if (viewController != nullptr) {
        viewController->setDismissalDelegate(this);
    }
}

void HostingBridge::setShouldDismiss(std::function<bool()> shouldDismiss) {
    m_shouldDismiss = std::move(shouldDismiss);
}

void HostingBridge::setOnAttemptToDismiss(std::function<void()> onAttemptToDismiss) {
    m_onAttemptToDismiss = std::move(onAttemptToDismiss);
}

void HostingBridge::setShouldDismissFunction(const QJSValue &function) {
    m_shouldDismissFunction = function;
    emit shouldDismissChanged();
}

bool HostingBridge::dismiss() {
    if (m_viewController == nullptr) {
        return false;
    }
    m_viewController->dismiss(true);
    return true;
}

// The C++ callback takes precedence and the QML function is asked only without one; with neither,
// dismissal is allowed.
bool HostingBridge::presentationShouldDismiss(PresentedScreen *) {
    if (m_shouldDismiss) {
        return m_shouldDismiss();
    }
    if (m_shouldDismissFunction.isCallable()) {
        const QJSValue answer = m_shouldDismissFunction.call();
        // A check that throws allows the dismissal, so a script error cannot trap the user on the
        // screen.
        if (answer.isError()) {
            Log::error(QStringLiteral("The dismissal check failed: ") + answer.toString());
            return true;
        }
        // Converted by JavaScript's rules: a function that returns nothing yields undefined, which
        // is false and blocks the dismissal.
        return answer.toBool();
    }
    return true;
}

// Both listeners are told, the C++ callback first and then whoever is connected to the signal.
void HostingBridge::presentationDidAttemptToDismiss(PresentedScreen *) {
    if (m_onAttemptToDismiss) {
        m_onAttemptToDismiss();
    }
    emit attemptedToDismiss();
}

// Gives the name used in the log: qrc:/UI/HomeView.qml becomes HomeView. Other endings are kept,
// and an empty URL gives an empty name.
QString HostingBridge::viewName(const QUrl &rootView) {
    const QString fileName = QFileInfo(rootView.path()).fileName();
    if (fileName.endsWith(QLatin1String(".qml"))) {
        return fileName.chopped(4);
    }
    return fileName;
}

std::unique_ptr<HostingController>
HostingBridge::makeNavigationController(const QUrl &rootView, QVariantMap properties,
                                        PresentedScreen::Style style) {
    auto bridge = std::make_unique<HostingBridge>();
    auto controller = std::make_unique<HostingController>(viewName(rootView), rootView,
                                                          std::move(properties), style);
    // release() gives up ownership without deleting; attach() takes it over by making the
    // controller the bridge's parent.
    controller->attach(bridge.release());
    return controller;
}

// Works as the overload for a URL does, but takes the name from the component's own URL; a null
// component gives an empty name.
std::unique_ptr<HostingController>
HostingBridge::makeNavigationController(QQmlComponent *rootView, QVariantMap properties,
                                        PresentedScreen::Style style) {
    auto bridge = std::make_unique<HostingBridge>();
    auto controller = std::make_unique<HostingController>(
        viewName(rootView != nullptr ? rootView->url() : QUrl()), rootView, std::move(properties),
        style);
    controller->attach(bridge.release());
    return controller;
}

// The base class is initialised first and gets a copy of viewName, so moving the name into
// m_viewName afterwards is sound. Moving it in the base call would leave the log name empty.
HostingController::HostingController(QString viewName, QUrl rootView, QVariantMap properties,
                                     Style style)
    : PresentedScreen(viewName, std::move(rootView), std::move(properties), style)
    , m_viewName(std::move(viewName)) {
    traceLifecycle();
}

HostingController::HostingController(QString viewName, QQmlComponent *rootView,
                                     QVariantMap properties, Style style)
    : PresentedScreen(viewName, rootView, std::move(properties), style)
    , m_viewName(std::move(viewName)) {
    traceLifecycle();
}

HostingController::~HostingController() {
    // First, while everything the view holds still exists.
    log(" - deinit");
}

void HostingController::attach(HostingBridge *bridge) {
    bridge->setParent(this); // lives as long as the screen and the view in it
    m_bridge = bridge;
    bridge->setViewController(this);
}

void HostingController::traceLifecycle() {
    // Connected in the constructor, before attach() has run, so the bridge is looked up when the
    // view loads and may still be null.
    connect(this, &PresentedScreen::loaded, this, [this] {
        if (QQuickItem *root = contentItem(); root != nullptr) {
            // The property must be declared on the root: setProperty() with an unknown name would
            // only add a dynamic property that QML bindings don't see.
            if (m_bridge != nullptr && root->metaObject()->indexOfProperty(bridgeProperty) >= 0) {
                root->setProperty(bridgeProperty, QVariant::fromValue(m_bridge.data()));
            }
            // Roots that carry a font (controls, windows) pass it on to their whole tree.
            const QVariant font = root->property("font");
            // A root without a font property yields an invalid variant, which fails this test and
            // is left alone.
            if (font.canConvert<QFont>()) {
                root->setProperty("font",
                                  Platform::Appearance::RoundedFontDesign::roundedFontDesign(
                                      font.value<QFont>()));
            }
        }
        log(" - viewDidLoad");
    });
    connect(this, &PresentedScreen::willAppear, this, [this] { log(" - viewWillAppear"); });
    connect(this, &PresentedScreen::didAppear, this, [this] { log(" - viewDidAppear"); });
    connect(this, &PresentedScreen::willDisappear, this, [this] { log(" - viewWillDisappear"); });
    connect(this, &PresentedScreen::didDisappear, this, [this] { log(" - viewDidDisappear"); });
}

void HostingController::log(const char *suffix) const {
    Log::info(m_viewName + QLatin1String(suffix));
}
