#include "Zerezozu/Services/Login/LoginManager.h"

#include "Zerezozu/Services/Login/AlipayService.h"
#include "Zerezozu/Services/Login/QQService.h"
#include "Zerezozu/Services/Login/WechatService.h"
#include "Zerezozu/Utilities/Log.h"

LoginManager::LoginManager(QObject *parent)
    : QObject(parent) {}

void LoginManager::setup() {
    Log::info("setup");
    // Only WeChat's client library registers itself; the others have nothing to set up.
    WechatService::shared().setup();
    QQService::shared().setup();
    AlipayService::shared().setup();
}
