#pragma once

#include "Zerezozu/Domain/Services/ZerezozuDetailFetching.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelSurface.h"
#include "ZerezozuCore/Zerezozu.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

// The preview of one decision that is not the user's own: a shared decision file or a decision
// link, which it loads when the screen shows, or a gallery entry, which it is given. It shows the
// decision's wheel, which spins without touching the store, passes its link on, and saves a copy
// (new id, no tags) into the user's decisions, made the key decision. A load that fails is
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
    // The decision given instead of loaded (a ZerezozuCore::Zerezozu): a gallery entry.
    Q_PROPERTY(QVariant zerezozu READ zerezozuValue WRITE setZerezozuValue NOTIFY stateChanged)
    // Whether there is a link to pass on: always for a link or file, for a gallery entry only
    // with its share link.
    Q_PROPERTY(bool canShare READ canShare NOTIFY urlChanged)
    Q_PROPERTY(ZerezozuStore *zerezozuStore READ zerezozuStore WRITE setZerezozuStore NOTIFY
                   zerezozuStoreChanged)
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
        // Counts the save of a public decision on the server; none: the app's backend client.
        std::function<QCoro::Task<void>(std::string id)> saveZerezozu{};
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
    QVariant zerezozuValue() const;
    void setZerezozuValue(const QVariant &zerezozu);
    // A gallery entry: shown at once, nothing is loaded.
    void setZerezozu(ZerezozuCore::Zerezozu zerezozu);
    bool canShare() const { return !m_url.isEmpty(); }
    ZerezozuStore *zerezozuStore() const { return m_zerezozuStore.data(); }
    void setZerezozuStore(ZerezozuStore *store);
    PreferenceStore *preferenceStore() const { return m_preferenceStore; }
    void setPreferenceStore(PreferenceStore *store);
    ZerezozuWheelSurface surface() const;
    const std::optional<ZerezozuCore::Option> &result() const { return m_result; }

    // What the error alert of a failed load says: for a file, what is wrong with it, by its
    // name; for a link, that the decision does not exist or that the link names none; else the
    // error's own message for the user.
    static QString failureMessage(const std::exception &error, const QUrl &url);

    // The option under the wheel's pointer ("" for none), as the wheel reports it while it turns
    // and when it stops.
    Q_INVOKABLE void handleResultChange(const QString &optionID);

    // The screen came on screen: loads the decision once, unless one is there or loading.
    Q_INVOKABLE void load();
    // The close button, and the end of a failed load: the screen dismisses itself.
    Q_INVOKABLE void close();
    // The save button: a copy of the shown decision into the store, made the key decision, the
    // "wheel_gallery_saved" toast, the preview closes, and the save is counted on the server
    // in the background.
    Q_INVOKABLE void save();

signals:
    void urlChanged();
    void stateChanged();
    // The screen is to go away.
    void closeRequested();
    void surfaceChanged();
    void zerezozuStoreChanged();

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
    QPointer<ZerezozuStore> m_zerezozuStore;
    QMetaObject::Connection m_preferenceConnection;
    bool m_loadRunning = false;
};
