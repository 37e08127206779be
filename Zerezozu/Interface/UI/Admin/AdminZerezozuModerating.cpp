#include "Zerezozu/Interface/UI/Admin/AdminZerezozuModerating.h"

#include "Zerezozu/Domain/Services/ZerezozuService.h"

#include <utility>

namespace {

// Each request goes to the shared client of the moment, held until its reply is in.
class BackendClientModeration final : public AdminZerezozuModerating {
public:
    QCoro::Task<AdminZerezozuDetail> adminZerezozuDetail(std::string id) override {
        const auto service = ZerezozuService::sharedPointer();
        co_return co_await service->adminZerezozuDetail(std::move(id));
    }
    QCoro::Task<AdminZerezozuDetail> approveZerezozu(std::string id) override {
        const auto service = ZerezozuService::sharedPointer();
        co_return co_await service->approveZerezozu(std::move(id));
    }
    QCoro::Task<AdminZerezozuDetail> rejectZerezozu(std::string id, ZerezozuRejectReason reason,
                                                    std::optional<std::string> detail) override {
        const auto service = ZerezozuService::sharedPointer();
        co_return co_await service->rejectZerezozu(std::move(id), reason, std::move(detail));
    }
    QCoro::Task<AdminZerezozuDetail> blockZerezozu(std::string id, ZerezozuBlockReason reason,
                                                   std::optional<std::string> detail) override {
        const auto service = ZerezozuService::sharedPointer();
        co_return co_await service->blockZerezozu(std::move(id), reason, std::move(detail));
    }
    QCoro::Task<AdminZerezozuDetail> unblockZerezozu(std::string id) override {
        const auto service = ZerezozuService::sharedPointer();
        co_return co_await service->unblockZerezozu(std::move(id));
    }
    QCoro::Task<AdminZerezozuDetail> featureZerezozu(std::string id, bool isFeatured) override {
        const auto service = ZerezozuService::sharedPointer();
        co_return co_await service->featureZerezozu(std::move(id), isFeatured);
    }
    QCoro::Task<AdminZerezozuDetail> updateZerezozu(std::string id,
                                                    AdminZerezozuContentUpdate content) override {
        const auto service = ZerezozuService::sharedPointer();
        co_return co_await service->updateZerezozu(std::move(id), std::move(content));
    }
};

} // namespace

std::shared_ptr<AdminZerezozuModerating> AdminZerezozuModerating::backendClient() {
    return std::make_shared<BackendClientModeration>();
}
