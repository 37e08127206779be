#pragma once

#include "Zerezozu/Models/Region.h"
#include "ZerezozuCore/Zerezozu.h"

#include <QCoro/QCoroTask>
#include <string>

// The backend's answer to a decision link: the shared decision with that id, from the backend
// of the region. The backend client provides it; it throws the backend's ZerezozuError or the
// transport's error.
class ZerezozuDetailFetching {
public:
    virtual ~ZerezozuDetailFetching() = default;
    virtual QCoro::Task<ZerezozuCore::Zerezozu> zerezozuDetail(std::string id, Region region) = 0;
};
