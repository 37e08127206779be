/*
 * Sends the app's backend requests and turns the answers into typed results or exceptions. An
 * operation logs its start, builds a request with its region and awaits the shared engine, which
 * calls send() and decodes what comes back. send() builds the URL, adds the session id and body,
 * waits under one timer and sorts the outcome into a 2xx reply, a server error or a transport
 * error. The process-wide client is held weakly, with a lasting fallback when none is installed.
 * The network manager is created by the first request and reused by later ones.
 */
#include "Zerezozu/Domain/Services/ZerezozuService.h"

#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Domain/Services/NetworkError.h"
#include "Zerezozu/Domain/Services/RegionResolver.h"
#include "Zerezozu/Domain/Services/ZerezozuError.h"
#include "Zerezozu/Domain/Utilities/Device.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>
#include <exception>
#include <utility>

namespace {

// Weak, so that installing a client does not prolong its life; once its owner lets go, lookups
// move to the fallback.
std::weak_ptr<ZerezozuService> installedService;

QString regionName(Region region) {
    return QString::fromLatin1(rawValue(region));
}

// The reply is deleted once the coroutine is done with it, whatever way it leaves.
struct ReplyDeleter {
    // The coroutine can resume inside the reply's own finished signal. A plain delete there would
    // destroy an object that is still emitting, so deletion waits for the event loop.
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

NetworkError::Kind networkErrorKind(QNetworkReply::NetworkError error, bool timedOut) {
    // The timer ends a request through abort(), which Qt reports as OperationCanceledError. The
    // flag must therefore be tested first, or each of our own timeouts would come out as
    // cancelled.
    if (timedOut || error == QNetworkReply::TimeoutError) {
        return NetworkError::Kind::timedOut;
    }
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return NetworkError::Kind::cannotConnect;
    case QNetworkReply::SslHandshakeFailedError:
        return NetworkError::Kind::secureConnectionFailed;
    case QNetworkReply::OperationCanceledError:
        return NetworkError::Kind::cancelled;
    default:
        return NetworkError::Kind::other;
    }
}

} // namespace

// The default environment is read here, at construction, and kept for the life of the client.
ZerezozuService::ZerezozuService()
    : ZerezozuService(Environment{}) {}

ZerezozuError ZerezozuService::decodeFailure(const QByteArray &body) {
    try {
        // Text that is not JSON, a missing key and a code not in the table all throw here and end
        // in the fallback below, so an HTML error page from a proxy still gives a usable error.
        return ZerezozuCore::JsonDecoder().decode<ZerezozuError>(
            std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
    } catch (const std::exception &) {
        return ZerezozuError(ZerezozuError::ErrorCode::unknown, "Unknown error");
    }
}

ZerezozuService::ZerezozuService(Environment environment)
    : m_environment(std::move(environment)) {}

// Defined here because the header only forward-declares QNetworkAccessManager, and the unique_ptr
// needs the complete type to delete it.
ZerezozuService::~ZerezozuService() = default;

ZerezozuService &ZerezozuService::shared() {
    // The temporary shared_ptr is gone when this returns, so the reference does not keep the
    // client alive. Code that awaits an operation should hold sharedPointer() instead.
    return *sharedPointer();
}

std::shared_ptr<ZerezozuService> ZerezozuService::sharedPointer() {
    if (std::shared_ptr<ZerezozuService> service = installedService.lock()) {
        return service;
    }
    // Built on the first lookup that finds no installed client, then kept until the process ends,
    // so later lookups without one get the same object.
    static const std::shared_ptr<ZerezozuService> fallback = std::make_shared<ZerezozuService>();
    return fallback;
}

void ZerezozuService::install(const std::shared_ptr<ZerezozuService> &service) {
    // A later call replaces the earlier client; a null pointer clears it and brings back the
    // fallback.
    installedService = service;
}

std::optional<std::string> ZerezozuService::currentSessionID() const {
    // Calling an empty std::function would throw, so a cleared provider counts as having no
    // session.
    return sessionIDProvider ? sessionIDProvider() : std::nullopt;
}

Region ZerezozuService::resolverRegion() const {
    return (m_environment.regionResolver ? *m_environment.regionResolver : RegionResolver::shared())
        .region();
}

QNetworkAccessManager &ZerezozuService::network() {
    // Made on first use, on the thread that sends.
    if (!m_network) {
        m_network = std::make_unique<QNetworkAccessManager>();
        // A redirect is a failed reply like any other status outside 2xx: the session id is
        // never carried to an address the base address did not name.
        m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    return *m_network;
}

QString ZerezozuService::describeHeaders(const QList<std::pair<QByteArray, QByteArray>> &headers) {
    QStringList fields;
    for (const auto &[name, value] : headers) {
        // Header names are case-insensitive in HTTP, so the comparison uses lower case while the
        // log keeps the name as received: "Set-Cookie: <redacted>".
        const QByteArray lower = name.toLower();
        const bool secret = lower == "authorization" || lower == "set-cookie";
        fields << QString::fromLatin1(name) + QStringLiteral(": ") +
                      (secret ? QStringLiteral("<redacted>") : QString::fromUtf8(value));
    }
    return QLatin1Char('[') + fields.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QCoro::Task<ZerezozuService::RawReply>
ZerezozuService::send(ZerezozuRequest request, std::optional<std::vector<QueryItem>> queryItems) {
    const QUrl base = m_environment.env.baseURL(request.region);
    if (base.isEmpty()) {
        // A fault of the configuration: no other address stands in.
        throw ZerezozuError(ZerezozuError::ErrorCode::clientError,
                            "The backend address of the region " +
                                std::string(rawValue(request.region)) +
                                " is not an https address of a host, nor an http one of this "
                                "machine");
    }
    // Both parts are already encoded, so they are joined as bytes and parsed as encoded text; an
    // escape such as "%20" in the id is kept and not escaped again. encodedPath() throws here for
    // an id that is not one segment, before anything is logged as started or sent.
    QUrl url = QUrl::fromEncoded(base.toEncoded() +
                                     QByteArray::fromStdString(request.endpoint.encodedPath()),
                                 QUrl::StrictMode);
    if (queryItems && !queryItems->empty()) {
        QUrlQuery query;
        for (const QueryItem &item : *queryItems) {
            const auto encoded = [](const std::string &text) {
                // QUrlQuery expects its delimiters to be escaped beforehand. Here "a+b&c" becomes
                // "a%2Bb%26c", so the "&" cannot start another item and the "+" cannot be taken
                // for a space.
                return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(text)));
            };
            // The null QString is what makes QUrlQuery write the name without an equals sign.
            query.addQueryItem(encoded(item.name), item.value ? encoded(*item.value) : QString());
        }
        QUrl withQuery = url;
        withQuery.setQuery(query);
        // The query goes in only if the URL stays valid with it; otherwise the URL without a query
        // is used.
        if (withQuery.isValid()) {
            url = withQuery;
        }
    }

    const QString method = QString::fromLatin1(rawValue(request.method));
    // Built once and also returned with the reply, so the started, succeeded and failed entries of
    // a request carry the same text and can be matched.
    const QString line = QLatin1Char('[') + regionName(request.region) + QStringLiteral("] [") +
                         method + QStringLiteral("] ") + QString::fromUtf8(url.toEncoded());
    Log::info(QStringLiteral("service_request_started: ") + line);

    QNetworkRequest networkRequest(url);
    networkRequest.setRawHeader("Content-Type", "application/json");
    // Without a session the header is left out rather than sent empty.
    if (const std::optional<std::string> sessionID = currentSessionID()) {
        networkRequest.setRawHeader("authorization", QByteArray::fromStdString(*sessionID));
    }
    QByteArray body;
    if (request.body) {
        // An encoding error reaches the caller; nothing has been sent.
        const ZerezozuCore::JsonEncoder encoder;
        // The stored writer builds the JSON value with this encoder, and the same encoder then
        // writes it as text.
        body = QByteArray::fromStdString(encoder.dump(request.body(encoder)));
    }

    // A POST, PATCH or DELETE without a body still states its empty length ("Content-Length:
    // 0"), so that no server waits for a body that is not coming.
    const bool sendsBody = request.body || request.method != Method::GET;
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(
        sendsBody ? network().sendCustomRequest(networkRequest, method.toLatin1(), body)
                  : network().sendCustomRequest(networkRequest, method.toLatin1()));
    // The flag and the timer live in the coroutine frame, so they outlast the suspension below.
    // The timer is declared after the reply and is therefore destroyed before it.
    bool timedOut = false;
    QTimer timeout;
    timeout.setSingleShot(true);
    // With the reply as context, the connection ends when the reply does, and the lambda cannot
    // reach a deleted object. abort() makes the reply finish, which resumes the wait below.
    QObject::connect(&timeout, &QTimer::timeout, reply.get(),
                     [&timedOut, replyPointer = reply.get()] {
                         timedOut = true;
                         replyPointer->abort();
                     });
    // This limits the whole exchange, not the silence between packets: at the default of 60
    // seconds, a download still making progress is cut off too.
    timeout.start(m_environment.timeout);
    // The -1 turns off QCoro's own timeout, leaving the timer above as the only limit.
    co_await qCoro(reply.get()).waitForFinished(std::chrono::milliseconds(-1));
    timeout.stop();

    // Qt sets a reply error for HTTP statuses such as 404 as well, so error() cannot tell whether
    // the server answered. The presence of a status can.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        // No HTTP answer at all: the transport's error, unchanged in kind; nothing is logged.
        throw NetworkError(networkErrorKind(reply->error(), timedOut), reply->errorString());
    }
    const int statusCode = status.toInt();
    const QByteArray replyBody = reply->readAll();
    const QString headers = describeHeaders(reply->rawHeaderPairs());
    if (statusCode >= 200 && statusCode < 300) {
        // Success is not logged here: request() does that after the body has decoded, so a 2xx
        // reply with an unreadable body leaves no succeeded line.
        co_return RawReply{replyBody, headers, line};
    }

    // Decoded before logging, so that the log entry can describe the same error that is then
    // thrown.
    const ZerezozuError failure = decodeFailure(replyBody);
    Log::error(QStringLiteral("service_request_failed: ") + line + QStringLiteral(" \n ") +
                   headers + QStringLiteral(" \n ") + QString::fromUtf8(replyBody),
               &failure);
    throw failure;
}

DeviceInfo ZerezozuService::loginDeviceInfo() {
    return DeviceInfo{
        .brand = "apple",
        .model = Device::modelName(),
        .os = "iOS " + Platform::PlatformInfo::systemVersionText(),
    };
}

DeviceInfo ZerezozuService::addAuthenticationDeviceInfo() {
    // Starts from the sign-in details and replaces the model alone, so brand and system text stay
    // the same in both flows. Any idiom other than pad counts as "iPhone".
    DeviceInfo info = loginDeviceInfo();
    info.model =
        Platform::PlatformInfo::deviceIdiom() == Platform::DeviceIdiom::pad ? "iPad" : "iPhone";
    return info;
}

// The region comes from the caller here, while linking a further method asks the resolver.
QCoro::Task<User> ZerezozuService::login(AuthType authType, ZerezozuCore::Json authInfo,
                                         Region region) {
    Log::info("login_started: " + std::string(rawValue(authType)));
    ZerezozuRequest built = ZerezozuRequest::make(
        Method::POST, Endpoint(Endpoint::Case::login),
        AuthRequestBody{authType, std::move(authInfo), loginDeviceInfo()}, region);
    co_return co_await request<User>(std::move(built));
}

QCoro::Task<Auth> ZerezozuService::addAuthentication(AuthType authType,
                                                     ZerezozuCore::Json authInfo) {
    Log::info("add_auth_started: " + std::string(rawValue(authType)));
    ZerezozuRequest built = ZerezozuRequest::make(
        Method::POST, Endpoint(Endpoint::Case::addAuthentication),
        AuthRequestBody{authType, std::move(authInfo), addAuthenticationDeviceInfo()},
        resolverRegion());
    co_return co_await request<Auth>(std::move(built));
}

QCoro::Task<void> ZerezozuService::deleteAuthentication(AuthType authType) {
    Log::info("delete_auth_started: " + std::string(rawValue(authType)));
    ZerezozuRequest built = ZerezozuRequest::make(
        Method::DELETE, Endpoint::deleteAuthentication(authType), resolverRegion());
    // The decoded answer is dropped, but the await still matters: it delivers a failed status or a
    // transport error to the caller.
    co_await request<std::optional<BasicResponse>>(std::move(built));
}

QCoro::Task<void> ZerezozuService::logout() {
    Log::info("logout_started");
    try {
        // The request is built inside the try as well, so a failure before sending is also only
        // logged. A caller cannot tell from the return whether the server accepted the logout.
        ZerezozuRequest built =
            ZerezozuRequest::make(Method::POST, Endpoint(Endpoint::Case::logout), resolverRegion());
        co_await request<std::optional<BasicResponse>>(std::move(built));
    } catch (const std::exception &error) {
        Log::error("service_logout_failed", &error);
    }
}

QCoro::Task<void> ZerezozuService::deleteAccount() {
    Log::info("delete_account_started");
    // The path is "/v1/users/me" and there is no body, so the authorization header is all that
    // tells whose account is meant. Unlike in logout(), a failure reaches the caller.
    ZerezozuRequest built =
        ZerezozuRequest::make(Method::DELETE, Endpoint(Endpoint::Case::user), resolverRegion());
    co_await request<std::optional<BasicResponse>>(std::move(built));
}

QCoro::Task<ZerezozuDetail> ZerezozuService::zerezozuDetail(std::string id,
                                                            std::optional<Region> region) {
    // Logged before the id is moved into the endpoint; after the move its text could no longer be
    // relied on.
    Log::info("get_zerezozu_detail_started: " + id);
    // A given region wins, so a decision can be read from an edition other than the current one.
    const Region chosen = region ? *region : resolverRegion();
    ZerezozuRequest built = ZerezozuRequest::make(
        Method::GET, Endpoint(Endpoint::Case::zerezozuDetail, std::move(id)), chosen);
    co_return co_await request<ZerezozuDetail>(std::move(built));
}

QCoro::Task<PaginatedResponse<ZerezozuListItem>>
ZerezozuService::listZerezozus(std::optional<bool> featured, std::optional<SortBy> sortBy,
                               std::optional<std::string> cursor, int pageSize,
                               std::optional<std::string> language) {
    Log::info("list_decisions_started");
    std::vector<QueryItem> items;
    // Unset filters are left out, not sent empty. With featured true, cursor "abc" and a page size
    // of 20, the query is "featured=true&cursor=abc&page_size=20".
    if (featured) {
        items.push_back({"featured", *featured ? "true" : "false"});
    }
    if (sortBy) {
        items.push_back({"sort_by", *sortBy == SortBy::popular ? "popular" : "latest"});
    }
    if (cursor) {
        items.push_back({"cursor", *cursor});
    }
    // The page size is sent on every call and as given, with no range check here.
    items.push_back({"page_size", std::to_string(pageSize)});
    if (language) {
        items.push_back({"language", *language});
    }
    ZerezozuRequest built =
        ZerezozuRequest::make(Method::GET, Endpoint(Endpoint::Case::decisions), resolverRegion());
    co_return co_await request<PaginatedResponse<ZerezozuListItem>>(std::move(built),
                                                                    std::move(items));
}

QCoro::Task<ZerezozuDetail> ZerezozuService::createSharedZerezozu(ZerezozuCore::Zerezozu zerezozu,
                                                                  ZerezozuShareType shareType) {
    Log::info("create_shared_zerezozu_started");
    // The copy has its own id, no tags and fresh dates; it keeps the language, or takes the
    // current one.
    ZerezozuRequest built = ZerezozuRequest::make(
        Method::POST, Endpoint(Endpoint::Case::decisions),
        CreateZerezozuRequestBody{zerezozu.copy(), shareType}, resolverRegion());
    co_return co_await request<ZerezozuDetail>(std::move(built));
}

QCoro::Task<void> ZerezozuService::saveZerezozu(std::string id) {
    Log::info("save_zerezozu_started: " + id);
    // The id is a by-value parameter and moves into the request, so the caller's string need not
    // outlive the wait.
    ZerezozuRequest built = ZerezozuRequest::make(
        Method::POST, Endpoint(Endpoint::Case::saveZerezozu, std::move(id)), resolverRegion());
    co_await request<std::optional<BasicResponse>>(std::move(built));
}

QCoro::Task<AdminZerezozuDetail> ZerezozuService::adminZerezozuDetail(std::string id) {
    Log::info("get_admin_zerezozu_detail_started: " + id);
    // Shares its path with updateZerezozu(), which sends PATCH where this sends GET.
    ZerezozuRequest built = ZerezozuRequest::make(
        Method::GET, Endpoint(Endpoint::Case::adminZerezozuDetail, std::move(id)),
        resolverRegion());
    co_return co_await request<AdminZerezozuDetail>(std::move(built));
}

QCoro::Task<AdminZerezozuDetail> ZerezozuService::approveZerezozu(std::string id) {
    // Approval has no body: the action is the last path segment, and send() states an empty length
    // for it.
    Log::info("approve_zerezozu_started: " + id);
    ZerezozuRequest built = ZerezozuRequest::make(
        Method::PATCH, Endpoint(Endpoint::Case::adminApproveZerezozu, std::move(id)),
        resolverRegion());
    co_return co_await request<AdminZerezozuDetail>(std::move(built));
}

QCoro::Task<AdminZerezozuDetail>
ZerezozuService::rejectZerezozu(std::string id, ZerezozuRejectReason reasonCode,
                                std::optional<std::string> reasonDetail) {
    Log::info("reject_zerezozu_started: " + id);
    // The reason travels in the body, with a code that the signature requires and a detail that
    // may be none.
    ZerezozuRequest built = ZerezozuRequest::make(
        Method::PATCH, Endpoint(Endpoint::Case::adminRejectZerezozu, std::move(id)),
        AdminActionReasonRequestBody<ZerezozuRejectReason>{reasonCode, std::move(reasonDetail)},
        resolverRegion());
    co_return co_await request<AdminZerezozuDetail>(std::move(built));
}

QCoro::Task<AdminZerezozuDetail>
ZerezozuService::blockZerezozu(std::string id, ZerezozuBlockReason reasonCode,
                               std::optional<std::string> reasonDetail) {
    Log::info("admin_block_zerezozu_started: " + id);
    // Takes its own set of reason codes; the template argument keeps a reject reason from being
    // passed here.
    ZerezozuRequest built = ZerezozuRequest::make(
        Method::PATCH, Endpoint(Endpoint::Case::adminBlockZerezozu, std::move(id)),
        AdminActionReasonRequestBody<ZerezozuBlockReason>{reasonCode, std::move(reasonDetail)},
        resolverRegion());
    co_return co_await request<AdminZerezozuDetail>(std::move(built));
}

QCoro::Task<AdminZerezozuDetail> ZerezozuService::unblockZerezozu(std::string id) {
    Log::info("admin_unblock_zerezozu_started: " + id);
    // Unblocking has its own path and carries no reason.
    ZerezozuRequest built = ZerezozuRequest::make(
        Method::PATCH, Endpoint(Endpoint::Case::adminUnblockZerezozu, std::move(id)),
        resolverRegion());
    co_return co_await request<AdminZerezozuDetail>(std::move(built));
}

QCoro::Task<AdminZerezozuDetail> ZerezozuService::featureZerezozu(std::string id, bool isFeatured) {
    Log::info("feature_zerezozu_started: " + id);
    // One path serves both directions: the flag in the body turns the feature on or off, so there
    // is no separate call to undo it.
    ZerezozuRequest built = ZerezozuRequest::make(
        Method::PATCH, Endpoint(Endpoint::Case::adminFeaturedZerezozu, std::move(id)),
        FeatureRequestBody{isFeatured}, resolverRegion());
    co_return co_await request<AdminZerezozuDetail>(std::move(built));
}

QCoro::Task<AdminZerezozuDetail>
ZerezozuService::updateZerezozu(std::string id, AdminZerezozuContentUpdate content) {
    Log::info("update_zerezozu_started: " + id);
    // The content moves into the stored writer and is encoded only in send(). An encoding failure
    // therefore surfaces at the await below, with nothing sent.
    ZerezozuRequest built = ZerezozuRequest::make(
        Method::PATCH, Endpoint(Endpoint::Case::adminUpdateZerezozu, std::move(id)),
        std::move(content), resolverRegion());
    co_return co_await request<AdminZerezozuDetail>(std::move(built));
}
