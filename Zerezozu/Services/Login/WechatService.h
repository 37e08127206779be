#pragma once

#include "Zerezozu/Services/URLHandler.h"

#include <functional>

// The WeChat sign-in and sharing provider. It takes only the callback URLs and universal links of
// its own client library; this build has no WeChat client, so it takes none.
class WechatService final : public URLHandler {
public:
    static WechatService &shared();

    // Registers the client library with the app's identifiers.
    void setup();

    bool handle(const QUrl &url) override;
    bool handle(const UserActivity &userActivity) override;
    QString description() const override;

    // Called with a decision URL that a WeChat message carried into the app; a URL that arrives
    // while it is unset is dropped.
    std::function<bool(const QUrl &)> openURLHandler;

    // A message from WeChat whose extra information names `url`: hands it to openURLHandler.
    bool openZerezozuURL(const QUrl &url);
};
