#pragma once

#include "Platform/ProviderApps/TencentOAuth.h"
#include "Zerezozu/Domain/Services/Login/AuthService.h"
#include "Zerezozu/Domain/Services/Login/ShareService.h"
#include "Zerezozu/Domain/Services/URLHandler.h"

#include <exception>
#include <optional>
#include <string>

// A send result of the QQ library that is not success; its error code is the raw value.
class QQError : public std::exception {
public:
    enum class Code : int {
        success = 0,
        qqNotInstalled = 1,
        qqNotSupportAPI = 2,
        messageTypeInvalid = 3,
        messageContentNull = 4,
        messageContentInvalid = 5,
        appNotRegistered = 6,
        appShareAsync = 7,
        qqNotSupportAPIWithErrorShow = 8,
        sendFailed = -1,
        qzoneNotSupportText = 10000,
        qzoneNotSupportImage = 10001,
    };

    explicit QQError(Code code);
    // The case of a raw value; none for a number no case has.
    static std::optional<Code> fromRawValue(int rawValue);

    Code code() const { return m_code; }
    int errorCode() const { return static_cast<int>(m_code); }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    Code m_code;
    std::string m_what;
};

// QQ's link cards to QQ and QZone, and QQ's callback URLs and universal links. Listed among the
// sign-in providers, but its sign-in gives an empty text at once and no screen offers it. One per
// process, made with the login manager, which sets the QQ library up. Main thread.
class QQService final : public URLHandler,
                        public AuthService,
                        public ShareService,
                        public Platform::ProviderApps::TencentSessionDelegate {
public:
    static QQService &shared();

    AuthType authType() const override { return AuthType::qq; }
    QCoro::Task<ZerezozuCore::Json> login() override;
    QCoro::Task<void> logout() override;

    bool handle(const QUrl &url) override;
    bool handle(const UserActivity &userActivity) override;
    QString description() const override;

    // Throws QQError for every result but success, and sendFailed for another activity type.
    QCoro::Task<void> share(QUrl url, std::optional<QImage> image, std::optional<QString> title,
                            std::optional<QString> description, QString activityType) override;

    void tencentDidLogin() override {}
    void tencentDidNotLogin(bool) override {}
    void tencentDidNotNetWork() override {}

private:
    QQService();

    QString m_appID;
};
