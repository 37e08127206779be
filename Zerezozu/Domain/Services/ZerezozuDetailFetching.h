#pragma once

#include "Zerezozu/Domain/Models/Region.h"
#include "Zerezozu/Domain/Services/ZerezozuServiceModels.h"

#include <QCoro/QCoroTask>
#include <optional>
#include <string>

// The backend's answer to a decision link: the shared decision with that id, from the backend
// of the region (none: the current region). The backend client provides it; it throws the
// backend's ZerezozuError or the transport's NetworkError.
class ZerezozuDetailFetching {
public:
    virtual ~ZerezozuDetailFetching() = default;
    virtual QCoro::Task<ZerezozuDetail> zerezozuDetail(std::string id,
                                                       std::optional<Region> region) = 0;
};
