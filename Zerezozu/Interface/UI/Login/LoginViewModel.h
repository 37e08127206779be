#pragma once

#include "Zerezozu/Domain/Models/Region.h"
#include "Zerezozu/Domain/Services/Login/OneShotContinuation.h"
#include "Zerezozu/Domain/Services/ZerezozuServiceModels.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class LoginManager;

// The sign-in screen: the service region (at first the current one), the agreement to the
// terms and the privacy policy, which every new screen starts without, and one button per
// provider of the region. A tap asks for the agreement when it is missing, then signs in with
// the selected region; while that runs the screen takes no taps, and on success it asks to be
// dismissed. A failed or cancelled sign-in only ends the running state. Main thread.
class LoginViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoginManager *loginManager READ loginManager WRITE setLoginManager NOTIFY
                   loginManagerChanged)
    Q_PROPERTY(QString selectedRegion READ selectedRegionName WRITE setSelectedRegionName NOTIFY
                   selectedRegionChanged)
    Q_PROPERTY(QString selectedRegionTitle READ selectedRegionTitle NOTIFY selectedRegionChanged)
    // Each {region, title, selected}: global, then China.
    Q_PROPERTY(QVariantList regionOptions READ regionOptions NOTIFY selectedRegionChanged)
    // Each {type, image, tinted, title}, top to bottom.
    Q_PROPERTY(QVariantList buttons READ buttons NOTIFY selectedRegionChanged)
    Q_PROPERTY(QUrl termsURL READ termsURL NOTIFY selectedRegionChanged)
    Q_PROPERTY(QUrl privacyURL READ privacyURL NOTIFY selectedRegionChanged)
    // The agreement sentence with the two titles linked (rich text of the app's own strings).
    Q_PROPERTY(QString agreementText READ agreementText NOTIFY selectedRegionChanged)
    Q_PROPERTY(bool agreed READ agreed WRITE setAgreed NOTIFY agreedChanged)
    Q_PROPERTY(bool showAgreementAlert READ showAgreementAlert NOTIFY showAgreementAlertChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)

public:
    explicit LoginViewModel(QObject *parent = nullptr);
    ~LoginViewModel() override;

    LoginManager *loginManager() const { return m_loginManager.data(); }
    void setLoginManager(LoginManager *loginManager);

    Region selectedRegion() const { return m_selectedRegion; }
    void setSelectedRegion(Region region);
    QString selectedRegionName() const;
    void setSelectedRegionName(const QString &name);
    QString selectedRegionTitle() const;
    QVariantList regionOptions() const;
    QVariantList buttons() const;
    static std::vector<AuthType> providers(Region region);
    QUrl termsURL() const;
    QUrl privacyURL() const;
    QString agreementText() const;

    bool agreed() const { return m_agreed; }
    void setAgreed(bool agreed);
    bool showAgreementAlert() const { return m_showAgreementAlert; }
    bool isLoading() const { return m_isLoading; }

    // A provider's button ("wechat", "alipay", "apple", "google").
    Q_INVOKABLE void tapProvider(const QString &type);
    // The agreement alert's buttons: "login_agree" (true) and "common_cancel" (false).
    Q_INVOKABLE void answerAgreement(bool agree);

    QCoro::Task<bool> checkAgreement();
    QCoro::Task<void> login(AuthType type);

signals:
    void loginManagerChanged();
    void selectedRegionChanged();
    void agreedChanged();
    void showAgreementAlertChanged();
    void isLoadingChanged();
    // Signed in: the screen closes.
    void dismissRequested();

private:
    void setLoading(bool loading);
    void presentAgreementAlert();

    QPointer<LoginManager> m_loginManager;
    Region m_selectedRegion;
    bool m_agreed = false;
    bool m_showAgreementAlert = false;
    bool m_isLoading = false;
    std::optional<OneShotContinuation<bool>> m_continuation;
};
