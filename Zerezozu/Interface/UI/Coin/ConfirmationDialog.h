#pragma once

#include "Zerezozu/Interface/UI/Presentation/PresentationHost.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A confirmation dialog for QML: an action sheet with a visible title, one destructive button
// and a cancel button (a ConfirmationPrompt), presented over the host's top screen by open().
// The answer is reported once the sheet has gone: confirmed(), or cancelled() for the cancel
// button, a tap beside the sheet and a sheet dismissed unanswered. Main thread only.
class ConfirmationDialog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PresentationHost *presentationHost MEMBER m_host NOTIFY changed)
    Q_PROPERTY(QString title MEMBER m_title NOTIFY changed)
    Q_PROPERTY(QString destructiveTitle MEMBER m_destructiveTitle NOTIFY changed)
    // Empty: "common_cancel".
    Q_PROPERTY(QString cancelTitle MEMBER m_cancelTitle NOTIFY changed)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged)

public:
    explicit ConfirmationDialog(QObject *parent = nullptr);

    bool isOpen() const { return m_open; }
    // Shows the dialog; false when it cannot be shown (no host) or is already open.
    Q_INVOKABLE bool open();

signals:
    void changed();
    void isOpenChanged();
    void confirmed();
    void cancelled();

private:
    void setOpen(bool open);

    QPointer<PresentationHost> m_host;
    QString m_title;
    QString m_destructiveTitle;
    QString m_cancelTitle;
    bool m_open = false;
};
