#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

// The Alipay client library as this app uses it: the authorization service, handed the
// authorization URL and the app's callback scheme, and the handling of the answer the Alipay app
// opens the app with, "<callback scheme>://apmqpdispatch?resultCode=…&auth_code=…&state=…". The
// completions run on a thread of the library's own. The Alipay app is the stand-in of
// ProviderApp.h.
namespace Platform::ProviderApps {

// The library's answer: a result code (0 success, 6001 cancelled, 4000 refused or failed) and
// its result dictionary.
struct AlipayResponse {
    int resultCode = 0;
    QVariantMap result{};
    // The response as text, with the code left out.
    QString description() const;
};

using AlipayCompletion = std::function<void(std::optional<AlipayResponse>)>;

class AlipayClient {
public:
    static constexpr int authorizationService = 1;
    // The parameter keys of a service call.
    static inline const QString bizParamsKey = QStringLiteral("bizParams");
    static inline const QString schemeKey = QStringLiteral("fromAppUrlScheme");

    static AlipayClient &shared();

    // Starts the service with {bizParams: {"url": the authorization URL}, fromAppUrlScheme}.
    // Without the Alipay app, `completion` gets no response; otherwise the answer arrives as a
    // callback URL.
    void service(int kind, const QVariantMap &parameters, AlipayCompletion completion);

    // The response of a callback URL, to `completion`.
    void processAuthResult(const QUrl &url, AlipayCompletion completion);
};

} // namespace Platform::ProviderApps
