#pragma once

#include "ZerezozuCore/Zerezozu.h"

// Saves one decision as the user's own change; the decision editor saves through it. Main
// thread.
class ZerezozuSaving {
public:
    virtual ~ZerezozuSaving() = default;
    virtual void save(const ZerezozuCore::Zerezozu &zerezozu) = 0;
};
