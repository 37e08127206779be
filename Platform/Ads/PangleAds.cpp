/*
 * Starts a local ads client that only checks its configuration. shared() yields the client
 * installed in the ServiceSlot, with live() as the fallback that makes one instance for the
 * process. start() runs the check on the calling thread and reports from the global thread pool,
 * so the completion may run before start() has returned.
 */
#include "Platform/Ads/PangleAds.h"

#include "Platform/Ads/AdsError.h"
#include "ZerezozuCore/ServiceSlot.h"

#include <QThreadPool>
#include <algorithm>
#include <utility>

namespace Platform::Ads {

PangleAds::~PangleAds() = default;

std::shared_ptr<PangleAds> PangleAds::live() {
    static const std::shared_ptr<PangleAds> client = std::make_shared<LocalPangleAds>();
    return client;
}

std::shared_ptr<PangleAds> PangleAds::shared() {
    return ZerezozuCore::ServiceSlot<PangleAds>::installedOr(&PangleAds::live);
}

bool LocalPangleAds::isValidAppID(const std::string &appID) {
    return appID.size() == 7 &&
           std::all_of(appID.begin(), appID.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void LocalPangleAds::start(const PangleConfiguration &configuration, Completion completion) {
    // Stored before the check, so configuration() shows a rejected one too.
    m_configuration = configuration;
    std::exception_ptr error;
    if (!isValidAppID(configuration.appID)) {
        error = std::make_exception_ptr(
            AdsError("The application identifier is missing or not valid."));
    }
    // A null error means success: "1234567" reports true and null, "123456" false and the
    // AdsError.
    QThreadPool::globalInstance()->start(
        [completion = std::move(completion), error] { completion(!error, error); });
}

} // namespace Platform::Ads
