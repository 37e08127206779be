#include "Zerezozu/Interface/UI/Settings/FeedbackViewModel.h"

#include "Platform/Analytics/Analytics.h"
#include "Zerezozu/Domain/Services/ContactManager.h"
#include "Zerezozu/Domain/Services/ContactSettings.h"
#include "Zerezozu/Domain/Services/Login/WechatService.h"
#include "Zerezozu/Domain/Services/RegionResolver.h"
#include "Zerezozu/Interface/UI/Presentation/HUD.h"
#include "Zerezozu/Interface/UI/Presentation/UIApplication+Utils.h"
#include "Zerezozu/Interface/UI/Presentation/UIHelper.h"
#include "Zerezozu/Interface/UI/Settings/SettingsViewModel.h"
#include "Zerezozu/Interface/UI/Share/ShareSheet.h"

#include <QPointer>

FeedbackViewModel::FeedbackViewModel(QObject *parent)
    : QObject(parent)
    , m_shareSheet(new ShareSheet(this)) {}

bool FeedbackViewModel::showsCustomerService() {
    return RegionResolver::shared().region() == Region::cn;
}

QString FeedbackViewModel::supportMail() {
    return ContactSettings::load().supportMail;
}

void FeedbackViewModel::openFAQ() {
    Platform::Analytics::logEvent("settings_faq");
    UIHelper::openLink(SettingsViewModel::websitePage(QStringLiteral("/faq")));
}

void FeedbackViewModel::openCustomerService() {
    Platform::Analytics::logEvent("settings_wechat");
    if (UIApplication::topViewController() == nullptr) {
        return;
    }
    WechatService::shared().openCustomerService();
}

namespace {

QCoro::Task<void> sendFeedbackMailFrom(QPointer<FeedbackViewModel> model) {
    const std::optional<ContactManager::FeedbackMailResult> result =
        co_await model->writeFeedbackMail();
    // Neither the mail program nor the desktop's mail handler took it: the row says so.
    if (result == ContactManager::FeedbackMailResult::notSent) {
        UIHelper::tellLinkNotOpened();
    }
}

} // namespace

void FeedbackViewModel::sendFeedbackMail() {
    sendFeedbackMailFrom(this);
}

QCoro::Task<std::optional<ContactManager::FeedbackMailResult>>
FeedbackViewModel::writeFeedbackMail() {
    Platform::Analytics::logEvent("settings_email");
    if (UIApplication::topViewController() == nullptr) {
        co_return std::nullopt;
    }
    // The mail program, else the mail handler, shows the message; a request made while one is
    // on its way does nothing.
    co_return co_await ContactManager::shared().sendFeedbackMail();
}

void FeedbackViewModel::shareDiagnostics() {
    makeAndShareDiagnostics();
}

QCoro::Task<void> FeedbackViewModel::makeAndShareDiagnostics() {
    const QPointer<FeedbackViewModel> model = this;
    HUD::showLoading();
    const std::optional<std::filesystem::path> archive =
        co_await ContactManager::shared().makeLogArchive();
    if (archive && model) {
        model->m_shareSheet->setItem(ShareItem(
            QUrl::fromLocalFile(QString::fromStdString(archive->string())), ShareSource::settings));
    }
    HUD::hideLoading();
}

void FeedbackViewModel::openBetaTest() {
    UIHelper::openLink(ContactSettings::load().betaTestURL);
}
