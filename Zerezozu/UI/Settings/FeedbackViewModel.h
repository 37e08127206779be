#pragma once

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

public:
    explicit FeedbackViewModel(QObject *parent = nullptr);

    static bool showsCustomerService();
    static QString supportMail();

    Q_INVOKABLE void openFAQ();
    Q_INVOKABLE void openCustomerService();
    Q_INVOKABLE void sendFeedbackMail();
    // Builds the archive under the loading indicator and hands it to the view with
    // shareRequested(); nothing when it could not be built.
    Q_INVOKABLE void shareDiagnostics();
    Q_INVOKABLE void openBetaTest();

    QCoro::Task<void> makeAndShareDiagnostics();

signals:
    void shareRequested(const QUrl &fileURL);
};
