#include "Zerezozu/Interface/UI/Share/ShareSheet.h"

#include "Platform/Analytics/Analytics.h"
#include "Zerezozu/Domain/Services/Login/LoginManager.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/App/AppContainer.h"
#include "Zerezozu/Interface/UI/Login/LoginFlow.h"
#include "Zerezozu/Interface/UI/Presentation/PresentedScreen.h"
#include "Zerezozu/Interface/UI/Presentation/UIHelper.h"
#include "Zerezozu/Interface/UI/Share/ActivitySheetModel.h"
#include "Zerezozu/Interface/UI/Share/ShareViewModel.h"

namespace {

const QUrl
    panelSource(QStringLiteral("qrc:/qt-project.org/imports/Zerezozu/UI/Share/ShareView.qml"));
const QUrl systemSheetSource(
    QStringLiteral("qrc:/qt-project.org/imports/Zerezozu/UI/Share/ActivitySheet.qml"));

std::string sourceValue(const ShareItem &item) {
    return rawValue(item.source).toStdString();
}

} // namespace

ShareSheet::ShareSheet(QObject *parent)
    : QObject(parent)
    , m_loginFlow(new LoginFlow(this)) {
    m_loginFlow->setLoginManager(loginManager());
}

ShareSheet::~ShareSheet() {
    dismissShown();
}

LoginManager *ShareSheet::loginManager() const {
    if (m_loginManager) {
        return m_loginManager.data();
    }
    AppContainer *container = AppContainer::shared();
    return container ? container->loginManager() : nullptr;
}

void ShareSheet::setLoginManager(LoginManager *loginManager) {
    if (loginManager == m_loginManager) {
        return;
    }
    m_loginManager = loginManager;
    m_loginFlow->setLoginManager(this->loginManager());
    emit loginManagerChanged();
}

bool ShareSheet::shareZerezozu(const QVariant &zerezozu, const QString &source) {
    const std::optional<ShareSource> shareSource = shareSourceFromRawValue(source);
    if (!shareSource || zerezozu.metaType() != QMetaType::fromType<ZerezozuCore::Zerezozu>()) {
        Log::warn("Nothing to share: the decision or the source is missing");
        return false;
    }
    setItem(ShareItem(*static_cast<const ZerezozuCore::Zerezozu *>(zerezozu.constData()),
                      *shareSource));
    return true;
}

bool ShareSheet::shareUrl(const QUrl &url, const QString &source) {
    const std::optional<ShareSource> shareSource = shareSourceFromRawValue(source);
    if (!shareSource || !url.isValid() || url.isEmpty()) {
        Log::warn("Nothing to share: the URL or the source is missing");
        return false;
    }
    setItem(ShareItem(url, *shareSource));
    return true;
}

void ShareSheet::setItem(std::optional<ShareItem> item) {
    if (item.has_value() == m_item.has_value() && (!item || *item == *m_item)) {
        return;
    }
    m_item = std::move(item);
    handle(m_item);
}

void ShareSheet::handle(const std::optional<ShareItem> &item) {
    if (!item) {
        m_loginFlow->setItem(std::nullopt);
        dismissShown();
        return;
    }
    if (!item->configuration.requiresLogin) {
        present(*item);
        return;
    }
    const QPointer<ShareSheet> self(this);
    const ShareItem waiting = *item;
    m_loginFlow->setItem(LoginRequest{
        .id = QUuid::createUuid(),
        .onLoggedIn =
            [self, waiting] {
                if (self) {
                    self->present(waiting);
                }
            },
        .onInterruption =
            [completion = waiting.configuration.completion](LoginInterruption) {
                Log::error("User is not logged in", nullptr, "ShareSheet.cpp");
                if (completion) {
                    completion(ShareActivityCompletion{std::nullopt, false, nullptr});
                }
            },
    });
}

void ShareSheet::present(const ShareItem &item) {
    Platform::Analytics::logEvent("zerezozu_share_open", {{"source", sourceValue(item)}});
    if (item.configuration.presentationMode == SharePresentationMode::system) {
        // Only here: the panel's hand-over to the system sheet has logged its own channel.
        Platform::Analytics::logEvent("zerezozu_share_channel_started",
                                      {{"source", sourceValue(item)}, {"channel", "system"}});
        presentSystemSheet(item);
        return;
    }
    presentPanel(item);
}

PresentedScreen *ShareSheet::show(std::unique_ptr<PresentedScreen> screen) {
    if (presentScreen) {
        return presentScreen(std::move(screen));
    }
    const QPointer<PresentedScreen> shown = screen.get();
    UIHelper::present(std::move(screen));
    return shown.data();
}

void ShareSheet::presentPanel(ShareItem item) {
    auto *model = new ShareViewModel(std::move(item));
    const QPointer<ShareSheet> self(this);
    model->shareWithActivity = [self](ShareItem next) {
        if (self) {
            self->presentSystemSheet(std::move(next));
        }
    };
    auto screen = std::make_unique<PresentedScreen>(
        QStringLiteral("ShareView"), panelSource,
        QVariantMap{{QStringLiteral("viewModel"), QVariant::fromValue(model)}});
    QObject::connect(screen.get(), &PresentedScreen::releasing, model, &QObject::deleteLater);
    if (m_panel) {
        m_panel->dismiss(false);
    }
    m_panel = show(std::move(screen));
    if (!m_panel) {
        model->deleteLater();
        return;
    }
    connect(m_panel.data(), &QObject::destroyed, this, &ShareSheet::presentingChanged);
    emit presentingChanged();
}

void ShareSheet::presentSystemSheet(ShareItem item) {
    auto *model = new ActivitySheetModel(item);
    model->controller().setCompletion([item](std::optional<QString> activityType, bool completed,
                                             std::vector<Platform::ShareSheet::ActivityValue>,
                                             std::exception_ptr error) {
        if (completed) {
            Platform::Analytics::logEvent("zerezozu_share_channel_success",
                                          {{"source", sourceValue(item)}, {"channel", "system"}});
        } else {
            const auto [domain, code] =
                error ? shareErrorDomainAndCode(error)
                      : std::pair{QStringLiteral("share"), QStringLiteral("cancelled")};
            Platform::Analytics::logEvent("zerezozu_share_channel_failed",
                                          {{"source", sourceValue(item)},
                                           {"channel", "system"},
                                           {"error_domain", domain.toStdString()},
                                           {"error_code", code.toStdString()}});
        }
        if (item.configuration.completion) {
            item.configuration.completion(
                ShareActivityCompletion{std::move(activityType), completed, error});
        }
    });
    auto screen = std::make_unique<PresentedScreen>(
        QStringLiteral("ActivityView"), systemSheetSource,
        QVariantMap{{QStringLiteral("viewModel"), QVariant::fromValue(model)}});
    // Closed without a choice: the sheet ends without an activity.
    QObject::connect(screen.get(), &PresentedScreen::releasing, model, [model] {
        model->controller().cancel();
        model->deleteLater();
    });
    if (m_systemSheet) {
        m_systemSheet->dismiss(false);
    }
    m_systemSheet = show(std::move(screen));
    if (!m_systemSheet) {
        model->controller().cancel();
        model->deleteLater();
        return;
    }
    connect(m_systemSheet.data(), &QObject::destroyed, this, &ShareSheet::presentingChanged);
    emit presentingChanged();
}

void ShareSheet::dismissShown() {
    for (const QPointer<PresentedScreen> &screen : {m_panel, m_systemSheet}) {
        if (screen && !screen->isBeingDismissed()) {
            screen->dismiss(true);
        }
    }
}
