#include "Zerezozu/Interface/UI/Common/AsyncActionController.h"

#include "Platform/Defaults/UserDefaults.h"
#include "Zerezozu/Domain/Managers/AppStoreSettings.h"
#include "Zerezozu/Domain/Services/ZerezozuError.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/UI/Presentation/AlertController.h"
#include "Zerezozu/Interface/UI/Presentation/UIHelper.h"

#include <QJSEngine>
#include <stdexcept>
#include <utility>

namespace {

// The log lines of the button carry its own name, not this file's.
constexpr std::string_view logTag = "AsyncActionButton";

// Turns what a script threw or rejected with into an error: a backend error when it carries a
// backend error code, else an error with its message.
std::exception_ptr scriptError(const QJSValue &value) {
    if (value.isObject()) {
        const QJSValue code = value.property(QStringLiteral("code"));
        if (code.isString()) {
            if (const auto errorCode =
                    ZerezozuError::codeFromRawValue(code.toString().toStdString())) {
                const QJSValue message = value.property(QStringLiteral("message"));
                return std::make_exception_ptr(ZerezozuError(
                    *errorCode,
                    message.isUndefined() ? std::string() : message.toString().toStdString()));
            }
        }
        const QJSValue message = value.property(QStringLiteral("message"));
        if (message.isString()) {
            return std::make_exception_ptr(std::runtime_error(message.toString().toStdString()));
        }
    }
    return std::make_exception_ptr(std::runtime_error(value.toString().toStdString()));
}

} // namespace

struct AsyncActionController::Failure {
    std::exception_ptr error;
};

AsyncActionController::AsyncActionController(QObject *parent)
    : QObject(parent) {}

AsyncActionController::~AsyncActionController() = default;

void AsyncActionController::setSetup(Operation setup) {
    m_setup = std::move(setup);
    emit operationsChanged();
}

void AsyncActionController::setAction(Operation action) {
    m_action = std::move(action);
    emit operationsChanged();
}

void AsyncActionController::setSetupFunction(const QJSValue &function) {
    m_setupFunction = function;
    emit operationsChanged();
}

void AsyncActionController::setActionFunction(const QJSValue &function) {
    m_actionFunction = function;
    emit operationsChanged();
}

void AsyncActionController::setAlertSource(QQuickItem *item) {
    if (m_alertSource == item) {
        return;
    }
    m_alertSource = item;
    emit alertSourceChanged();
}

void AsyncActionController::setAlertPresenter(AlertPresenter presenter) {
    m_alertPresenter = std::move(presenter);
}

void AsyncActionController::appear() {
    if (m_state != ButtonState::idle) {
        return; // a button that comes back on screen runs nothing again
    }
    if (!m_setup && !m_setupFunction.isCallable()) {
        setState(ButtonState::ready);
        return;
    }
    run(Step::setup);
}

void AsyncActionController::tap() {
    if (m_state != ButtonState::ready) {
        return;
    }
    run(Step::action);
}

void AsyncActionController::run(Step step) {
    // Set before anything can suspend, so that a second tap finds the button busy.
    setState(ButtonState::loading);
    const Operation &operation = step == Step::setup ? m_setup : m_action;
    if (operation) {
        runOperation(QPointer<AsyncActionController>(this), step, operation);
        return;
    }
    const QJSValue &function = step == Step::setup ? m_setupFunction : m_actionFunction;
    if (function.isCallable()) {
        runScript(step, function);
        return;
    }
    finish(step, std::nullopt); // a button without an action does nothing, successfully
}

QCoro::Task<void> AsyncActionController::runOperation(QPointer<AsyncActionController> self,
                                                      Step step, Operation operation) {
    std::optional<Failure> failure;
    try {
        co_await operation();
    } catch (...) {
        failure = Failure{std::current_exception()};
    }
    // The operation runs to its end even when the button has gone meanwhile.
    if (self) {
        self->finish(step, failure);
    }
}

void AsyncActionController::runScript(Step step, const QJSValue &function) {
    QJSEngine *const engine = qjsEngine(this);
    const int token = ++m_scriptToken;
    m_scriptStep = step;
    QJSValue result = QJSValue(function).call();
    if (engine != nullptr && engine->hasError()) {
        result = engine->catchError();
        settleScript(token, false, result);
        return;
    }
    if (result.isError()) {
        settleScript(token, false, result);
        return;
    }
    const QJSValue then = result.isObject() ? result.property(QStringLiteral("then")) : QJSValue();
    if (engine == nullptr || !then.isCallable()) {
        settleScript(token, true, result);
        return;
    }
    // A promise: settle when it does. The two callbacks are made in script, as only script
    // functions can be handed to `then`.
    const QJSValue makeCallbacks = engine->evaluate(QStringLiteral(
        "(function (target, token) { return [function (value) { target.settleScript(token, true, "
        "value) }, function (error) { target.settleScript(token, false, error) }] })"));
    const QJSValue callbacks = makeCallbacks.call({engine->newQObject(this), token});
    QJSValue(then).callWithInstance(result, {callbacks.property(0), callbacks.property(1)});
}

void AsyncActionController::settleScript(int token, bool succeeded, const QJSValue &result) {
    if (token != m_scriptToken || m_state != ButtonState::loading) {
        return; // an operation that was already settled
    }
    ++m_scriptToken;
    finish(m_scriptStep,
           succeeded ? std::nullopt : std::optional<Failure>(Failure{scriptError(result)}));
}

void AsyncActionController::finish(Step step, const std::optional<Failure> &failure) {
    if (!failure) {
        setState(ButtonState::ready);
        return;
    }
    const char *const line = step == Step::setup ? "Async setup failed" : "Async action failed";
    try {
        std::rethrow_exception(failure->error);
    } catch (const std::exception &error) {
        Log::error(line, &error, logTag);
    } catch (...) {
        Log::error(line, nullptr, logTag);
    }
    presentFailure(*failure);
    setState(step == Step::setup ? ButtonState::setupFailed : ButtonState::ready);
}

void AsyncActionController::presentFailure(const Failure &failure) {
    ErrorAlert alert;
    alert.id = QUuid::createUuid();
    try {
        std::rethrow_exception(failure.error);
    } catch (const ZerezozuError &error) {
        alert.message = error.errorDescription();
        alert.updateRequired = error.code() == ZerezozuError::ErrorCode::appUpdateRequired;
    } catch (const std::exception &error) {
        alert.message = UIHelper::errorMessage(error);
    } catch (...) {
        //% "Something went wrong. Please try again later."
        alert.message = qtTrId("error_general");
    }
    alert.dismissTitle = alert.updateRequired ?
                                              //% "Update"
                             qtTrId("common_update")
                                              //% "OK"
                                              : qtTrId("common_ok");
    m_errorAlert = alert;
    emit errorAlertChanged();
    presentAlert(alert);
}

void AsyncActionController::presentAlert(const ErrorAlert &alert) {
    if (m_alertPresenter) {
        m_alertPresenter(alert);
        return;
    }
    //% "Error"
    auto controller = std::make_unique<AlertController>(qtTrId("error_title"), alert.message);
    controller->addAction(AlertAction{
        alert.dismissTitle,
        alert.updateRequired ? AlertAction::Style::Default : AlertAction::Style::Cancel,
        [self = QPointer<AsyncActionController>(this), id = alert.id] {
            AsyncActionController *owner = self.data();
            if (owner != nullptr && owner->m_errorAlert && owner->m_errorAlert->id == id) {
                owner->triggerAlertButton();
            }
        }});
    UIHelper::present(std::move(controller), m_alertSource);
}

void AsyncActionController::triggerAlertButton() {
    if (!m_errorAlert) {
        return;
    }
    const bool updateRequired = m_errorAlert->updateRequired;
    dismissAlert();
    if (updateRequired) {
        UIHelper::openLink(appStoreProductPageUrl());
    }
}

void AsyncActionController::dismissAlert() {
    if (!m_errorAlert) {
        return;
    }
    m_errorAlert.reset();
    emit errorAlertChanged();
}

QUrl AsyncActionController::appStoreProductPageUrl() {
    const AppStoreSettings settings = AppStoreSettings::load(Platform::UserDefaults::standard());
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(settings.host);
    url.setPath(QStringLiteral("/app/id") + settings.appIdentifier);
    return url;
}

void AsyncActionController::setState(ButtonState state) {
    if (m_state == state) {
        return;
    }
    m_state = state;
    emit buttonStateChanged();
}
