#pragma once

#include "Zerezozu/Domain/Services/AdminZerezozuModels.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>
#include <string>

// The moderation requests of the moderator's detail screen. Each returns the decision's detail
// as the server now holds it, or throws the backend's ZerezozuError or the transport's
// NetworkError. Main thread.
class AdminZerezozuModerating {
public:
    virtual ~AdminZerezozuModerating() = default;

    virtual QCoro::Task<AdminZerezozuDetail> adminZerezozuDetail(std::string id) = 0;
    virtual QCoro::Task<AdminZerezozuDetail> approveZerezozu(std::string id) = 0;
    virtual QCoro::Task<AdminZerezozuDetail> rejectZerezozu(std::string id,
                                                            ZerezozuRejectReason reason,
                                                            std::optional<std::string> detail) = 0;
    virtual QCoro::Task<AdminZerezozuDetail> blockZerezozu(std::string id,
                                                           ZerezozuBlockReason reason,
                                                           std::optional<std::string> detail) = 0;
    virtual QCoro::Task<AdminZerezozuDetail> unblockZerezozu(std::string id) = 0;
    virtual QCoro::Task<AdminZerezozuDetail> featureZerezozu(std::string id, bool isFeatured) = 0;
    virtual QCoro::Task<AdminZerezozuDetail> updateZerezozu(std::string id,
                                                            AdminZerezozuContentUpdate content) = 0;

    // The app's backend client: the process's shared one, as it is when each request starts.
    static std::shared_ptr<AdminZerezozuModerating> backendClient();
};
