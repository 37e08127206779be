#pragma once

#include "Platform/PlatformInfo/SystemVersion.h"

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

enum class DeviceIdiom {
    phone,
    pad,
};

// "phone" or "pad"; the text the command line and WHEELWISE_DEVICE_IDIOM use.
std::string_view idiomName(DeviceIdiom idiom);
std::optional<DeviceIdiom> idiomFromName(std::string_view name);

// The facts the app reads of itself and of the device it runs on. The system version and the
// idiom default to the newest system on a phone; WHEELWISE_SYSTEM_VERSION and
// WHEELWISE_DEVICE_IDIOM change them, and a value set here (the command line's) wins over both,
// so every branch of a version or idiom gate can be run. Any thread.
namespace PlatformInfo {

// The newest system this build knows, the default system version.
inline constexpr SystemVersion newestSystemVersion{26, 0, 0};

// The marketing version of this build, such as "1.0.0".
std::string appVersion();
// The build number of this build, an integer as text, such as "1".
std::string buildNumber();

// The running system's version: the override, else a valid WHEELWISE_SYSTEM_VERSION, else the
// newest.
SystemVersion systemVersion();
// Its text, such as "26.0".
std::string systemVersionText();
// Replaces the system version (none: back to the environment and the default).
void setSystemVersion(std::optional<SystemVersion> version);

// Whether the system version is `major`.`minor` or later.
bool isAtLeast(int major, int minor = 0);

// The device idiom: the override, else a valid WHEELWISE_DEVICE_IDIOM, else phone.
DeviceIdiom deviceIdiom();
void setDeviceIdiom(std::optional<DeviceIdiom> idiom);

// The hardware model identifier: the machine field of uname (x86_64 on a desktop), with every
// zero byte left out.
std::string deviceModelIdentifier();

} // namespace PlatformInfo

} // namespace Platform
