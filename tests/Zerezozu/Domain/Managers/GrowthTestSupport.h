#pragma once

#include "tests/Platform/Notifications/NotificationTestSupport.h"
#include "tests/Zerezozu/Interface/UI/Common/LogCapture.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace GrowthTestSupport {

using NotificationTestSupport::settle;
using NotificationTestSupport::VirtualTime;

// What the app's log functions write while it lives.
using RecordedLog = LogCapture;

} // namespace GrowthTestSupport
