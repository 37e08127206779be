#pragma once

#include "Zerezozu/Domain/Services/ContactManager.h"
#include "Zerezozu/Interface/UI/Share/ShareSheet.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

// The help and feedback screen: the FAQ page, the customer-service chat (Chinese edition
// only), the feedback mail, the diagnostic log archive to share, and the beta invitation.
// Main thread only.
class FeedbackViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showsCustomerService READ showsCustomerService CONSTANT)
    Q_PROPERTY(QString supportMail READ supportMail CONSTANT)
    // Shares the diagnostic log archive.
    Q_PROPERTY(ShareSheet *shareSheet READ shareSheet CONSTANT)

public:
    explicit FeedbackViewModel(QObject *parent = nullptr);

    ShareSheet *shareSheet() const { return m_shareSheet; }

    static bool showsCustomerService();
    static QString supportMail();

    Q_INVOKABLE void openFAQ();
    Q_INVOKABLE void openCustomerService();
    // The feedback mail through the contact manager, once a screen is there to show it over.
    Q_INVOKABLE void sendFeedbackMail();
    // Builds the archive under the loading indicator and hands it to the share sheet; nothing
    // when it could not be built.
    Q_INVOKABLE void shareDiagnostics();
    Q_INVOKABLE void openBetaTest();

    // None when no screen was there to start the mail from.
    QCoro::Task<std::optional<ContactManager::FeedbackMailResult>> writeFeedbackMail();
    QCoro::Task<void> makeAndShareDiagnostics();

private:
    ShareSheet *m_shareSheet;
};
