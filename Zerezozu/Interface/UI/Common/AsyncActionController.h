#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

// The life of an asynchronous action button: an optional set-up when the button first comes
// on screen, then the action on each accepted tap. The button takes taps only while `ready`;
// while the set-up or the action runs it shows a spinner. Every failure is logged and shown in
// an error alert; a backend error saying the app must be updated gets a single "update" button
// that opens the app's store page. A failed set-up leaves the button disabled for good.
//
// Operations are C++ coroutines (setSetup(), setAction()) or, from QML, functions (`setup`,
// `action`) that return nothing, a value or a Promise; throwing or rejecting is a failure. A
// rejection whose `code` is a backend error code (such as "APP_UPDATE_REQUIRED") counts as
// that backend error. Main thread only.
class AsyncActionController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ButtonState buttonState READ buttonState NOTIFY buttonStateChanged)
    Q_PROPERTY(bool ready READ isReady NOTIFY buttonStateChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY buttonStateChanged)
    Q_PROPERTY(QJSValue setup READ setupFunction WRITE setSetupFunction NOTIFY operationsChanged)
    Q_PROPERTY(QJSValue action READ actionFunction WRITE setActionFunction NOTIFY operationsChanged)
    // The item the alert is shown for (its window's top-most screen presents it).
    Q_PROPERTY(
        QQuickItem *alertSource READ alertSource WRITE setAlertSource NOTIFY alertSourceChanged)
    Q_PROPERTY(bool hasErrorAlert READ hasErrorAlert NOTIFY errorAlertChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorAlertChanged)

public:
    enum class ButtonState { idle, loading, ready, setupFailed };
    Q_ENUM(ButtonState)

    // The alert on show: a fresh id for every failure, so two equal messages are two alerts.
    struct ErrorAlert {
        QUuid id;
        QString message;
        // The single button: "common_update" (opens the store page) or "common_ok".
        bool updateRequired = false;
        QString dismissTitle;

        friend bool operator==(const ErrorAlert &a, const ErrorAlert &b) { return a.id == b.id; }
    };

    using Operation = std::function<QCoro::Task<void>()>;
    // Shows an alert; the default presents one over the window of `alertSource`, whose button
    // calls triggerAlertButton().
    using AlertPresenter = std::function<void(const ErrorAlert &alert)>;

    explicit AsyncActionController(QObject *parent = nullptr);
    ~AsyncActionController() override;

    ButtonState buttonState() const { return m_state; }
    bool isReady() const { return m_state == ButtonState::ready; }
    bool isLoading() const { return m_state == ButtonState::loading; }

    void setSetup(Operation setup);
    void setAction(Operation action);
    QJSValue setupFunction() const { return m_setupFunction; }
    void setSetupFunction(const QJSValue &function);
    QJSValue actionFunction() const { return m_actionFunction; }
    void setActionFunction(const QJSValue &function);

    QQuickItem *alertSource() const { return m_alertSource; }
    void setAlertSource(QQuickItem *item);
    void setAlertPresenter(AlertPresenter presenter);

    const std::optional<ErrorAlert> &errorAlert() const { return m_errorAlert; }
    bool hasErrorAlert() const { return m_errorAlert.has_value(); }
    QString errorMessage() const { return m_errorAlert ? m_errorAlert->message : QString(); }

    // The appearance step: runs the set-up the first time (or becomes ready without one); does
    // nothing once the button has left `idle`.
    Q_INVOKABLE void appear();
    // A tap: runs the action when the button is ready; ignored otherwise (a second tap while the
    // first one's action runs, included).
    Q_INVOKABLE void tap();
    // The alert's button: opens the store page for an update-required failure; then the alert is
    // gone.
    Q_INVOKABLE void triggerAlertButton();
    // The alert went away without its button.
    Q_INVOKABLE void dismissAlert();
    // Called back by a script action's promise when it settles. Public because the script engine
    // does not see private methods; an outdated token is ignored.
    Q_INVOKABLE void settleScript(int token, bool succeeded, const QJSValue &result);

    // The app's page in the App Store, from the store settings.
    static QUrl appStoreProductPageUrl();

signals:
    void buttonStateChanged();
    void operationsChanged();
    void alertSourceChanged();
    void errorAlertChanged();

private:
    enum class Step { setup, action };
    struct Failure;

    void run(Step step);
    void runScript(Step step, const QJSValue &function);
    static QCoro::Task<void> runOperation(QPointer<AsyncActionController> self, Step step,
                                          Operation operation);
    void finish(Step step, const std::optional<Failure> &failure);
    void setState(ButtonState state);
    void presentFailure(const Failure &failure);
    void presentAlert(const ErrorAlert &alert);

    ButtonState m_state = ButtonState::idle;
    Operation m_setup;
    Operation m_action;
    QJSValue m_setupFunction;
    QJSValue m_actionFunction;
    QPointer<QQuickItem> m_alertSource;
    AlertPresenter m_alertPresenter;
    std::optional<ErrorAlert> m_errorAlert;
    // The script operation being waited for: its token and step.
    int m_scriptToken = 0;
    Step m_scriptStep = Step::action;
};
