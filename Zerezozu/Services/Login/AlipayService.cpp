/*
 * Provides one shared Alipay handler, created on first use, that declines every URL and activity
 * by returning false.
 */
#include "Zerezozu/Services/Login/AlipayService.h"

AlipayService &AlipayService::shared() {
    static AlipayService service;
    return service;
}

void AlipayService::setup() {}

bool AlipayService::handle(const QUrl &) {
    return false;
}

bool AlipayService::handle(const UserActivity &) {
    return false;
}

QString AlipayService::description() const {
    return QStringLiteral("AlipayService");
}
