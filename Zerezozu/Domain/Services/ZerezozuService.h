#pragma once

#include "Zerezozu/Domain/Models/Region.h"
#include "Zerezozu/Domain/Services/AdminZerezozuModels.h"
#include "Zerezozu/Domain/Services/User.h"
#include "Zerezozu/Domain/Services/ZerezozuDetailFetching.h"
#include "Zerezozu/Domain/Services/ZerezozuEnv.h"
#include "Zerezozu/Domain/Services/ZerezozuError.h"
#include "Zerezozu/Domain/Services/ZerezozuRequest.h"
#include "Zerezozu/Domain/Services/ZerezozuServiceModels.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/Zerezozu.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QNetworkAccessManager;
class RegionResolver;

// The backend client. Every operation logs its start line, takes its region, builds one request
// and hands it to request(), the one engine: it builds the URL from the region's base address
// and the endpoint's path, sends "Content-Type: application/json" and, when the provider gives
// one, the raw session id as "authorization", writes the body with the default JSON encoder
// (dates as seconds since 2001), and decodes a 2xx reply with ISO 8601 dates. A reply outside
// 2xx throws the ZerezozuError of its body ({"code", "message"}; `unknown`, "Unknown error" when
// the body is no such object); a request that gets no HTTP reply throws a NetworkError (refused,
// timed out after `timeout`, cancelled). Nothing is retried or cached, and no code signs anybody
// out. Request headers and bodies never reach the log; reply headers that carry credentials are
// logged redacted.
//
// The app container owns the process's client; shared() forwards to it. Main thread only; the
// client outlives the requests it has in flight (callers hold it by shared_ptr).
class ZerezozuService final : public ZerezozuDetailFetching {
public:
    static constexpr std::chrono::milliseconds defaultTimeout{60'000};

    struct Environment {
        ZerezozuEnv env = ZerezozuEnv::fromEnvironment();
        std::chrono::milliseconds timeout = defaultTimeout;
        // None: the process's shared resolver. Outlives the client.
        RegionResolver *regionResolver = nullptr;
    };

    // One query item; a value of none writes the name alone.
    struct QueryItem {
        std::string name;
        std::optional<std::string> value;
    };

    // The order of the public list.
    enum class SortBy { popular, latest };

    ZerezozuService();
    explicit ZerezozuService(Environment environment);
    ~ZerezozuService() override;
    ZerezozuService(const ZerezozuService &) = delete;
    ZerezozuService &operator=(const ZerezozuService &) = delete;

    // The client of the process: the app container's while one is installed, else one made on
    // first use, whose provider gives no session.
    static ZerezozuService &shared();
    static std::shared_ptr<ZerezozuService> sharedPointer();
    // Makes `service` the shared one for as long as it lives (the app container's).
    static void install(const std::shared_ptr<ZerezozuService> &service);

    // The session id for each request, asked anew every time; only the app container sets it.
    std::function<std::optional<std::string>()> sessionIDProvider = [] {
        return std::optional<std::string>();
    };
    std::optional<std::string> currentSessionID() const;

    const Environment &environment() const { return m_environment; }

    // The engine: sends the request and decodes a 2xx reply as Reply.
    template<class Reply>
    QCoro::Task<Reply> request(ZerezozuRequest request,
                               std::optional<std::vector<QueryItem>> queryItems = std::nullopt) {
        const RawReply raw = co_await send(std::move(request), std::move(queryItems));
        Reply reply = decodeReply<Reply>(raw.body);
        Log::info(QStringLiteral("service_request_succeeded: ") + raw.line +
                  QStringLiteral(" \n ") + raw.headers);
        co_return reply;
    }

    // A 2xx reply's body as Reply, dates as ISO 8601, with the limits of text from outside the
    // app; throws the DecodingError.
    template<class Reply>
    static Reply decodeReply(const QByteArray &body) {
        const ZerezozuCore::JsonDecoder decoder(
            ZerezozuCore::JsonCoderSettings::iso8601().fromOutside());
        return decoder.decode<Reply>(
            std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
    }
    // A failed reply's error: the body's {"code", "message"}, else `unknown`, "Unknown error".
    static ZerezozuError decodeFailure(const QByteArray &body);

    // Account.
    QCoro::Task<User> login(AuthType authType, ZerezozuCore::Json authInfo, Region region);
    QCoro::Task<Auth> addAuthentication(AuthType authType, ZerezozuCore::Json authInfo);
    QCoro::Task<void> deleteAuthentication(AuthType authType);
    // Never fails: a failure is logged as "service_logout_failed".
    QCoro::Task<void> logout();
    QCoro::Task<void> deleteAccount();

    // Public decisions.
    QCoro::Task<ZerezozuDetail> zerezozuDetail(std::string id,
                                               std::optional<Region> region) override;
    QCoro::Task<PaginatedResponse<ZerezozuListItem>>
    listZerezozus(std::optional<bool> featured, std::optional<SortBy> sortBy,
                  std::optional<std::string> cursor, int pageSize,
                  std::optional<std::string> language);
    // Uploads a copy of the decision (new id, no tags, fresh dates).
    QCoro::Task<ZerezozuDetail> createSharedZerezozu(ZerezozuCore::Zerezozu zerezozu,
                                                     ZerezozuShareType shareType);
    QCoro::Task<void> saveZerezozu(std::string id);

    // Moderation; each returns the decision as the server now holds it.
    QCoro::Task<AdminZerezozuDetail> adminZerezozuDetail(std::string id);
    QCoro::Task<AdminZerezozuDetail> approveZerezozu(std::string id);
    QCoro::Task<AdminZerezozuDetail> rejectZerezozu(std::string id, ZerezozuRejectReason reasonCode,
                                                    std::optional<std::string> reasonDetail);
    QCoro::Task<AdminZerezozuDetail> blockZerezozu(std::string id, ZerezozuBlockReason reasonCode,
                                                   std::optional<std::string> reasonDetail);
    QCoro::Task<AdminZerezozuDetail> unblockZerezozu(std::string id);
    QCoro::Task<AdminZerezozuDetail> featureZerezozu(std::string id, bool isFeatured);
    QCoro::Task<AdminZerezozuDetail> updateZerezozu(std::string id,
                                                    AdminZerezozuContentUpdate content);

    // The device details of a sign-in (the marketing name) and of linking a further method (the
    // device family's generic name).
    static DeviceInfo loginDeviceInfo();
    static DeviceInfo addAuthenticationDeviceInfo();

    // The reply headers as the log lines show them, credentials redacted.
    static QString describeHeaders(const QList<std::pair<QByteArray, QByteArray>> &headers);

private:
    // A 2xx reply: its body, its headers as logged and the "[region] [METHOD] url" of its lines.
    struct RawReply {
        QByteArray body;
        QString headers;
        QString line;
    };

    QCoro::Task<RawReply> send(ZerezozuRequest request,
                               std::optional<std::vector<QueryItem>> queryItems);
    Region resolverRegion() const;
    QNetworkAccessManager &network();

    Environment m_environment;
    std::unique_ptr<QNetworkAccessManager> m_network;
};
