#pragma once

#include "Zerezozu/Services/URLHandler.h"

// The QQ sign-in and sharing provider. It takes only the callback URLs and universal links of
// its own client library; this build has no QQ client, so it takes none.
class QQService final : public URLHandler {
public:
    static QQService &shared();

    // Registers the client library with the app's identifiers.
    void setup();

    bool handle(const QUrl &url) override;
    bool handle(const UserActivity &userActivity) override;
    QString description() const override;
};
