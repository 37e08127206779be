#pragma once

#include "Zerezozu/Store/PreferenceStore.h"
#include "Zerezozu/Store/ZerezozuDetailFetching.h"
#include "Zerezozu/UI/ZerezozuWheel/ZerezozuWheelSurface.h"
#include "ZerezozuCore/Zerezozu.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

// The preview of one decision from outside the app: a shared decision file or a decision link.
// It loads the decision when the screen shows, then shows its wheel; a load that fails is
// logged, closes the preview and shows the error alert. A URL that is neither a file nor a link
// keeps the preview loading until it is closed. Main thread only.
class ZerezozuPreviewViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY stateChanged)
    Q_PROPERTY(QString zerezozuName READ zerezozuName NOTIFY stateChanged)
    Q_PROPERTY(PreferenceStore *preferenceStore READ preferenceStore WRITE setPreferenceStore NOTIFY
                   surfaceChanged)
    // What the wheel shows: the loaded decision on the user's theme and palette, with the
    // option of the last spin.
    Q_PROPERTY(ZerezozuWheelSurface surface READ surface NOTIFY surfaceChanged)

public:
    enum class State { loading, loaded, closed };
    Q_ENUM(State)

    // What the preview reaches besides the URL; each default is the app's own.
    struct Environment {
        // Fetches a link's decision; none: the app's backend client.
        std::shared_ptr<ZerezozuDetailFetching> service{};
        // Shows the error alert of a failed load; none: the app's error alert.
        std::function<void(const std::exception &)> showErrorAlert{};
    };

    explicit ZerezozuPreviewViewModel(QObject *parent = nullptr);
    ZerezozuPreviewViewModel(Environment environment, QObject *parent = nullptr);
    ~ZerezozuPreviewViewModel() override;

    QUrl url() const { return m_url; }
    void setUrl(const QUrl &url);
    State state() const { return m_state; }
    bool isLoading() const { return m_state == State::loading; }
    bool isLoaded() const { return m_state == State::loaded; }
    const std::optional<ZerezozuCore::Zerezozu> &zerezozu() const { return m_zerezozu; }
    QString zerezozuName() const;
    PreferenceStore *preferenceStore() const { return m_preferenceStore; }
    void setPreferenceStore(PreferenceStore *store);
    ZerezozuWheelSurface surface() const;
    const std::optional<ZerezozuCore::Option> &result() const { return m_result; }

    // The wheel stopped on this option ("" for none).
    Q_INVOKABLE void handleSpinEnd(const QString &optionID);

    // The screen came on screen: loads the decision once, unless one is there or loading.
    Q_INVOKABLE void load();
    // The close button, and the end of a failed load: the screen dismisses itself.
    Q_INVOKABLE void close();

signals:
    void urlChanged();
    void stateChanged();
    // The screen is to go away.
    void closeRequested();
    void surfaceChanged();

private:
    static QCoro::Task<void> runLoad(QPointer<ZerezozuPreviewViewModel> self, QUrl url,
                                     std::shared_ptr<ZerezozuDetailFetching> service);
    void setState(State state);

    Environment m_environment;
    QUrl m_url;
    State m_state = State::loading;
    std::optional<ZerezozuCore::Zerezozu> m_zerezozu;
    std::optional<ZerezozuCore::Option> m_result;
    QPointer<PreferenceStore> m_preferenceStore;
    QMetaObject::Connection m_preferenceConnection;
    bool m_loadRunning = false;
};
