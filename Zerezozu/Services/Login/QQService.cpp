/*
 * Provides one shared QQ handler, created on first use, that declines every URL and activity with
 * false.
 */
#include "Zerezozu/Services/Login/QQService.h"

QQService &QQService::shared() {
    static QQService service;
    return service;
}

void QQService::setup() {}

bool QQService::handle(const QUrl &) {
    return false;
}

bool QQService::handle(const UserActivity &) {
    return false;
}

QString QQService::description() const {
    return QStringLiteral("QQService");
}
