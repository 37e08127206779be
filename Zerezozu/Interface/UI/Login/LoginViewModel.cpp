/*
 * Drives a sign-in from a tap on a provider button to the request for dismissal. A tap starts a
 * coroutine that first waits for the agreement, asking through a prompt if it is missing, and then
 * awaits the login manager with the selected region. The prompt and the waiting tap meet in
 * m_continuation, which answerAgreement resumes. The region also decides the buttons, the links
 * and the agreement text, so one change signal refreshes them all. Since the object can go during
 * any wait, the coroutines hold it through a QPointer and test that before using it again.
 */
#include "Zerezozu/Interface/UI/Login/LoginViewModel.h"

#include "Zerezozu/Domain/Services/Login/LoginManager.h"
#include "Zerezozu/Domain/Services/RegionResolver.h"
#include "Zerezozu/Interface/UI/Login/AuthTypePresentation.h"
#include "Zerezozu/Interface/UI/Presentation/ConfirmationPrompt.h"

#include <QCoreApplication>

namespace {

QString termsTitle() {
    //% "Terms of Use"
    return qtTrId("settings_terms");
}

QString privacyTitle() {
    //% "Privacy Policy"
    return qtTrId("settings_privacy");
}

// Sets the path on the region's website address, so both regions use the same paths and differ
// only in the base address.
QUrl websitePage(Region region, const QString &path) {
    QUrl url = websiteURL(region);
    url.setPath(path);
    return url;
}

// The sentence with the first occurrence of `title` made a link to `url`.
QString linked(QString html, const QString &title, const QUrl &url) {
    // The text is already escaped, so the title has to be searched for in its escaped form: "A &
    // B" appears there as "A &amp; B". If the title does not occur, the text comes back without a
    // link.
    const qsizetype at = html.indexOf(title.toHtmlEscaped());
    if (at < 0) {
        return html;
    }
    const QString escaped = title.toHtmlEscaped();
    // The address is escaped as well, because it lands inside a quoted attribute where a bare "&"
    // or quote would break the markup.
    return html.replace(at, escaped.size(),
                        QStringLiteral("<a href=\"%1\">%2</a>")
                            .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), escaped));
}

} // namespace

LoginViewModel::LoginViewModel(QObject *parent)
    : QObject(parent)
    , m_selectedRegion(RegionResolver::shared().region()) {}

LoginViewModel::~LoginViewModel() {
    // A coroutine still waiting in checkAgreement gets false here, so it ends instead of waiting
    // for an answer that can no longer come.
    if (m_continuation) {
        m_continuation->resume(false);
    }
}

void LoginViewModel::setLoginManager(LoginManager *loginManager) {
    if (m_loginManager == loginManager) {
        return;
    }
    m_loginManager = loginManager;
    emit loginManagerChanged();
}

// An unchanged region returns early, so bindings are not evaluated again for nothing.
void LoginViewModel::setSelectedRegion(Region region) {
    if (m_selectedRegion == region) {
        return;
    }
    m_selectedRegion = region;
    emit selectedRegionChanged();
}

QString LoginViewModel::selectedRegionName() const {
    return QString::fromUtf8(rawValue(m_selectedRegion).data());
}

void LoginViewModel::setSelectedRegionName(const QString &name) {
    // A name that matches no region is ignored and the selection stays as it was.
    if (const std::optional<Region> region = regionFromRawValue(name.toStdString())) {
        setSelectedRegion(*region);
    }
}

QString LoginViewModel::selectedRegionTitle() const {
    return localizedName(m_selectedRegion);
}

QVariantList LoginViewModel::regionOptions() const {
    QVariantList options;
    for (const Region region : {Region::global, Region::cn}) {
        options.append(
            QVariantMap{{QStringLiteral("region"), QString::fromUtf8(rawValue(region).data())},
                        {QStringLiteral("title"), localizedName(region)},
                        {QStringLiteral("selected"), region == m_selectedRegion}});
    }
    return options;
}

// The order of the list is the order in which buttons() hands them to the screen.
std::vector<AuthType> LoginViewModel::providers(Region region) {
    if (region == Region::cn) {
        return {AuthType::wechat, AuthType::alipay, AuthType::apple};
    }
    return {AuthType::google, AuthType::apple};
}

QVariantList LoginViewModel::buttons() const {
    QVariantList list;
    for (const AuthType type : providers(m_selectedRegion)) {
        const AuthTypePresentation presentation = AuthTypePresentation::of(type);
        list.append(QVariantMap{{QStringLiteral("type"), QString::fromUtf8(rawValue(type).data())},
                                {QStringLiteral("image"), presentation.image},
                                {QStringLiteral("tinted"), presentation.tinted},
                                {QStringLiteral("title"), presentation.loginTitle}});
    }
    return list;
}

QUrl LoginViewModel::termsURL() const {
    return websitePage(m_selectedRegion, QStringLiteral("/terms"));
}

QUrl LoginViewModel::privacyURL() const {
    return websitePage(m_selectedRegion, QStringLiteral("/privacy"));
}

// The order matters: the titles are filled in, then the whole sentence is escaped, and only then
// are the links added. Escaping last would turn the link tags into visible text. The inner call
// links the terms, the outer one the privacy policy.
QString LoginViewModel::agreementText() const {
    //% "I have read and agree to the %1 and the %2"
    const QString sentence =
        qtTrId("login_agree_terms_and_privacy").arg(termsTitle(), privacyTitle());
    return linked(linked(sentence.toHtmlEscaped(), termsTitle(), termsURL()), privacyTitle(),
                  privacyURL());
}

void LoginViewModel::setAgreed(bool agreed) {
    if (m_agreed == agreed) {
        return;
    }
    m_agreed = agreed;
    emit agreedChanged();
}

void LoginViewModel::setLoading(bool loading) {
    if (m_isLoading == loading) {
        return;
    }
    m_isLoading = loading;
    emit isLoadingChanged();
}

// Ignores an unknown provider name, and any tap while a login runs. The coroutine gets its values
// as parameters, not captures: parameters are kept in the coroutine's own frame, while captures
// would die with the temporary lambda at the first suspension.
void LoginViewModel::tapProvider(const QString &type) {
    const std::optional<AuthType> authType = authTypeFromRawValue(type.toStdString());
    if (!authType || m_isLoading) {
        return;
    }
    // Runs on its own; the screen may go before it ends.
    [](QPointer<LoginViewModel> self, AuthType chosen) -> QCoro::Task<void> {
        if (!self) {
            co_return;
        }
        const bool agreed = co_await self->checkAgreement();
        // The object may have been destroyed during the wait, so it is tested again before login
        // is called on it.
        if (!agreed || !self) {
            co_return;
        }
        try {
            co_await self->login(chosen);
        } catch (...) {
            // Nothing is shown: the screen stays, ready for another try.
        }
    }(this, *authType);
}

// Gives true at once if the agreement was given earlier. Otherwise it asks and suspends until
// answerAgreement, a newer question or the destructor resumes it.
QCoro::Task<bool> LoginViewModel::checkAgreement() {
    if (m_agreed) {
        co_return true;
    }
    // Only one question can wait at a time. A second tap before the answer ends the first wait
    // with false, so the first tap does not go on to log in.
    if (m_continuation) {
        m_continuation->resume(false);
    }
    m_continuation.emplace();
    // The wait uses a local copy because the member is reset by answerAgreement and replaced by a
    // later question while this coroutine is suspended.
    const OneShotContinuation<bool> continuation = *m_continuation;
    m_showAgreementAlert = true;
    emit showAgreementAlertChanged();
    presentAgreementAlert();
    co_return co_await continuation.wait();
}

// Runs the prompt as a coroutine of its own, so checkAgreement can go on to its wait. The answer
// is dropped if the view model has gone by then.
void LoginViewModel::presentAgreementAlert() {
    [](QPointer<LoginViewModel> self) -> QCoro::Task<void> {
        // Named, not a temporary of the co_await: g++ 12 destroys such temporaries twice.
        const ConfirmationPrompt dialog{
            .title = QString(),
            //% "Please read and agree to the %1 and the %2 before you sign in."
            .message =
                qtTrId("login_agree_terms_and_privacy_tip").arg(termsTitle(), privacyTitle()),
            //% "Agree"
            .confirmTitle = qtTrId("login_agree"),
            .cancelTitle = qtTrId("common_cancel"),
            .destructive = false,
            .actionSheet = false,
        };
        const bool agree = co_await dialog.ask();
        if (self) {
            self->answerAgreement(agree);
        }
    }(this);
}

// Settles the agreement and the alert flag before it resumes the waiting tap, so the code that
// continues sees the final state. A refusal leaves an agreement that was given earlier in place.
// Without a waiting question only the flags are updated.
void LoginViewModel::answerAgreement(bool agree) {
    if (agree) {
        setAgreed(true);
    }
    if (m_showAgreementAlert) {
        m_showAgreementAlert = false;
        emit showAgreementAlertChanged();
    }
    if (m_continuation) {
        m_continuation->resume(agree);
    }
    m_continuation.reset();
}

// Holds the loading state for the duration of the manager's login. Without a manager it returns
// quietly, with no loading state and no dismissal.
QCoro::Task<void> LoginViewModel::login(AuthType type) {
    const QPointer<LoginViewModel> self = this;
    const QPointer<LoginManager> manager = m_loginManager;
    if (!manager) {
        co_return;
    }
    setLoading(true);
    try {
        co_await manager->login(type, m_selectedRegion);
    } catch (...) {
        // The loading state has to end on failure too, or tapProvider would ignore every later
        // tap. The exception then goes on to the caller.
        if (self) {
            self->setLoading(false);
        }
        throw;
    }
    if (self) {
        emit self->dismissRequested();
        self->setLoading(false);
    }
}
