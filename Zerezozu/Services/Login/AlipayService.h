#pragma once

#include "Zerezozu/Services/URLHandler.h"

// The Alipay sign-in and sharing provider. It takes only the callback URLs and universal links of
// its own client library; this build has no Alipay client, so it takes none.
class AlipayService final : public URLHandler {
public:
    static AlipayService &shared();

    // Registers the client library with the app's identifiers.
    void setup();

    bool handle(const QUrl &url) override;
    bool handle(const UserActivity &userActivity) override;
    QString description() const override;
};
