#include "Platform/Appearance/RoundedFontDesign.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/UI/Presentation/View+HostingBridge.h"

#include <QFileInfo>
#include <QFont>
#include <QQuickItem>
#include <utility>

namespace {

const QUrl navigationStack(QStringLiteral(
    "qrc:/qt-project.org/imports/Zerezozu/UI/Presentation/HostedNavigationStack.qml"));

// What the navigation stack is made with: the hosted root and its properties, the bridge, and
// the back-button title of the screens pushed over the root.
QVariantMap stackProperties(QVariant rootView, QVariantMap properties, HostingBridge *bridge,
                            const QString &backButtonTitle) {
    return {
        {QStringLiteral("rootView"), std::move(rootView)},
        {QStringLiteral("rootProperties"), std::move(properties)},
        {QStringLiteral("hostingBridge"), QVariant::fromValue(bridge)},
        {QStringLiteral("backButtonTitle"), backButtonTitle},
    };
}

} // namespace

HostingBridge::HostingBridge(QObject *parent)
    : PresentationDelegate(parent) {}

HostingBridge::~HostingBridge() = default;

void HostingBridge::setViewController(PresentedScreen *viewController) {
    if (m_viewController != viewController) {
        m_viewController = viewController;
        emit viewControllerChanged();
    }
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

bool HostingBridge::presentationShouldDismiss(PresentedScreen *) {
    if (m_shouldDismiss) {
        return m_shouldDismiss();
    }
    if (m_shouldDismissFunction.isCallable()) {
        const QJSValue answer = m_shouldDismissFunction.call();
        if (answer.isError()) {
            Log::error(QStringLiteral("The dismissal check failed: ") + answer.toString());
            return true;
        }
        return answer.toBool();
    }
    return true;
}

void HostingBridge::presentationDidAttemptToDismiss(PresentedScreen *) {
    if (m_onAttemptToDismiss) {
        m_onAttemptToDismiss();
    }
    emit attemptedToDismiss();
}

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
    return makeNavigationController(viewName(rootView), QVariant(rootView.toString()),
                                    std::move(properties), style);
}

std::unique_ptr<HostingController>
HostingBridge::makeNavigationController(QQmlComponent *rootView, QVariantMap properties,
                                        PresentedScreen::Style style) {
    return makeNavigationController(viewName(rootView != nullptr ? rootView->url() : QUrl()),
                                    QVariant::fromValue(rootView), std::move(properties), style);
}

std::unique_ptr<HostingController>
HostingBridge::makeNavigationController(const AnyView &rootView, QVariantMap properties,
                                        PresentedScreen::Style style) {
    return makeNavigationController(QStringLiteral("AnyView"),
                                    QVariant(rootView.rootView.toString()), std::move(properties),
                                    style);
}

std::unique_ptr<HostingController>
HostingBridge::makeNavigationController(const QString &viewName, QVariant rootView,
                                        QVariantMap properties, PresentedScreen::Style style) {
    // The bridge first; the screen and its stack hold it, the root finds it in its property.
    auto bridge = std::make_unique<HostingBridge>();
    const QString backButtonTitle = QStringLiteral("");
    auto controller = std::make_unique<HostingController>(
        viewName, navigationStack,
        stackProperties(std::move(rootView), std::move(properties), bridge.get(), backButtonTitle),
        style);
    controller->m_backButtonTitle = backButtonTitle;
    controller->attach(bridge.release());
    return controller;
}

HostingController::HostingController(QString viewName, QUrl rootView, QVariantMap properties,
                                     Style style)
    : PresentedScreen(viewName, std::move(rootView), std::move(properties), style)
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
    connect(this, &PresentedScreen::loaded, this, [this] {
        if (QQuickItem *root = contentItem(); root != nullptr) {
            // Roots that carry a font (controls, windows) pass it on to their whole tree.
            const QVariant font = root->property("font");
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
