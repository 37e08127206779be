#pragma once

#include "Zerezozu/Domain/Models/Region.h"
#include "Zerezozu/Domain/Services/ZerezozuServiceModels.h"
#include "ZerezozuCore/JsonCoding.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The HTTP method of a request; the operation that builds the request chooses it.
enum class Method { GET, POST, DELETE, PATCH };

std::string_view rawValue(Method method);
std::optional<Method> methodFromRawValue(std::string_view rawValue);

// The resource of a request. Ten cases carry a decision id, one an auth type.
class Endpoint {
public:
    enum class Case {
        deleteAuthentication,
        zerezozuDetail,
        saveZerezozu,
        likeZerezozu,
        adminZerezozuDetail,
        adminApproveZerezozu,
        adminRejectZerezozu,
        adminBlockZerezozu,
        adminUnblockZerezozu,
        adminFeaturedZerezozu,
        adminUpdateZerezozu,
        login,
        addAuthentication,
        logout,
        user,
        decisions,
        mySharedZerezozus,
        adminZerezozus,
    };

    // A case without payload.
    explicit Endpoint(Case endpointCase);
    // A case that carries a decision id.
    Endpoint(Case endpointCase, std::string id);
    static Endpoint deleteAuthentication(AuthType authType);

    Case endpointCase() const { return m_case; }
    // The id of a case that carries one.
    const std::optional<std::string> &id() const { return m_id; }

    // The path, with the id or auth type inserted unchanged: "/v1/decisions/ID/save".
    std::string path() const;
    // The path with the id percent-encoded as one path segment. Throws ZerezozuError invalidURL
    // when the id cannot be one segment: empty, ".", "..", or holding "/" or "\", also where
    // these are percent-encoded ("%2F", "%2e%2e").
    std::string encodedPath() const;

private:
    Case m_case;
    std::optional<std::string> m_id;
    std::optional<AuthType> m_authType;
};

// One request: method, resource, optional JSON body and the edition it goes to. The body is kept
// as the way to write it, so that the engine writes it with its own encoder.
struct ZerezozuRequest {
    using Body = std::function<ZerezozuCore::Json(const ZerezozuCore::JsonEncoder &)>;

    Method method;
    Endpoint endpoint;
    Body body;
    Region region;

    static ZerezozuRequest make(Method method, Endpoint endpoint, Region region) {
        return ZerezozuRequest{method, std::move(endpoint), Body(), region};
    }
    template<class Record>
    static ZerezozuRequest make(Method method, Endpoint endpoint, Record body, Region region) {
        return ZerezozuRequest{method, std::move(endpoint),
                               [body = std::move(body)](const ZerezozuCore::JsonEncoder &encoder) {
                                   return encoder.toJson(body);
                               },
                               region};
    }
};
