#pragma once

#include "Zerezozu/Interface/UI/Finger/FingerRouletteViewModel.h"
#include "Zerezozu/Interface/UI/Presentation/PresentationHost.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class AlertController;

// The finger roulette screen's alert: while the game asks for the too-many-touches alert it is
// on screen, and closing it (its one button) clears the request. Main thread only.
class FingerRouletteScreenController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FingerRouletteViewModel *viewModel READ viewModel WRITE setViewModel NOTIFY
                   viewModelChanged)
    Q_PROPERTY(PresentationHost *presentationHost READ presentationHost WRITE setPresentationHost
                   NOTIFY presentationHostChanged)

public:
    explicit FingerRouletteScreenController(QObject *parent = nullptr);
    ~FingerRouletteScreenController() override;

    FingerRouletteViewModel *viewModel() const { return m_viewModel; }
    void setViewModel(FingerRouletteViewModel *viewModel);
    PresentationHost *presentationHost() const { return m_host; }
    void setPresentationHost(PresentationHost *host);

    // The alert's texts: its title, and its message with the device's player limit.
    static QString tooManyTouchesTitle();
    static QString tooManyTouchesMessage();

signals:
    void viewModelChanged();
    void presentationHostChanged();

private:
    void sync();

    QPointer<FingerRouletteViewModel> m_viewModel;
    QPointer<PresentationHost> m_host;
    QPointer<AlertController> m_alert;
    QMetaObject::Connection m_connection;
};
