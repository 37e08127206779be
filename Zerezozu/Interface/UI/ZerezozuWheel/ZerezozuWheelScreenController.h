#pragma once

#include "Zerezozu/Interface/UI/Presentation/PresentationHost.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/ZerezozuWheelViewModel.h"
#include "ZerezozuCore/Delay.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AlertController;

// The wheel screen's own presentation state: which confirmation alert is up (reset or
// shuffle), whether the screen is on screen (a shake only counts then: not while a full-screen
// cover such as a tool lies over it), and the short wait
// before the shuffle confirmation that lets the options sheet slide away first. The alert is
// presented in the screen's window and, whichever way it closes, clears `activeAlert`.
// Main thread only.
class ZerezozuWheelScreenController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        ZerezozuWheelViewModel *viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(PresentationHost *presentationHost READ presentationHost WRITE setPresentationHost
                   NOTIFY presentationHostChanged)
    // The screen's view is visible in a window (set by the view).
    Q_PROPERTY(bool isShown READ isShown WRITE setShown NOTIFY isAppearingChanged)
    // The screen is on screen: shown, and no full-screen cover (a tool, say) lies over it.
    Q_PROPERTY(bool isAppearing READ isAppearing NOTIFY isAppearingChanged)
    Q_PROPERTY(ActiveAlert activeAlert READ activeAlert NOTIFY activeAlertChanged)

public:
    enum class ActiveAlert { none, shuffle, resetWheel };
    Q_ENUM(ActiveAlert)

    static constexpr std::chrono::milliseconds shuffleAlertDelay{500};

    explicit ZerezozuWheelScreenController(QObject *parent = nullptr);
    ~ZerezozuWheelScreenController() override;

    ZerezozuWheelViewModel *viewModel() const { return m_viewModel; }
    void setViewModel(ZerezozuWheelViewModel *viewModel);
    PresentationHost *presentationHost() const { return m_host; }
    void setPresentationHost(PresentationHost *host);
    bool isShown() const { return m_isShown; }
    void setShown(bool shown);
    bool isAppearing() const { return m_isShown && !m_isCovered; }
    ActiveAlert activeAlert() const { return m_activeAlert; }

    // The reset button: the confirmation when the preference asks for one, else at once.
    Q_INVOKABLE void requestReset();
    // The options sheet's shuffle action: the confirmation after a short wait.
    Q_INVOKABLE void requestShuffleConfirmation();
    // A device shake (the shared notification, observed for the controller's lifetime): the
    // shuffle confirmation while the screen is on screen.
    Q_INVOKABLE void handleShake();

    // Whether the history sheet has a list to show: result history exists on this system and
    // its storage is set up.
    Q_INVOKABLE bool hasHistoryStorage() const;
    // What sharing takes (a ZerezozuCore::Zerezozu): the store's key decision, not the wheel's
    // copy; when there is none (every decision deleted, the introduction skipped), a fresh
    // sample decision, so that Share always has something to share.
    Q_INVOKABLE QVariant zerezozuToShare() const;

    // The alert on screen; none when no alert is up or none could be shown.
    AlertController *presentedAlert() const { return m_alert; }

signals:
    void viewModelChanged();
    void presentationHostChanged();
    void isAppearingChanged();
    void activeAlertChanged();

private:
    void setActiveAlert(ActiveAlert alert);
    // Follows the host's screens: whether a full-screen cover is up over the window's root,
    // where the wheel screen lives.
    void updateCovered();
    void presentAlert();

    QPointer<ZerezozuWheelViewModel> m_viewModel;
    QPointer<PresentationHost> m_host;
    QPointer<AlertController> m_alert;
    bool m_isShown = false;
    bool m_isCovered = false;
    QMetaObject::Connection m_screensConnection;
    ActiveAlert m_activeAlert = ActiveAlert::none;
    std::unique_ptr<ZerezozuCore::Delay> m_shuffleDelay;
};
