/*
 * Answers what version the app has and what system and device it should take itself to run on. The
 * system version and the idiom are each looked up afresh on a call: first the override under its
 * mutex, then the environment variable, then the default. A variable that does not parse counts as
 * unset, so a mistyped value falls through to the default without an error.
 */
#include "Platform/PlatformInfo/PlatformInfo.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/utsname.h>

namespace Platform {

namespace {

struct Overrides {
    std::mutex mutex;
    std::optional<SystemVersion> systemVersion;
    std::optional<DeviceIdiom> idiom;
};

// Built on first use, which the language makes thread-safe, so it is ready even for code that runs
// during static initialisation.
Overrides &overrides() {
    static Overrides instance;
    return instance;
}

// An unset variable and an empty one both come back as an empty view. The view points into the
// environment itself, so it is parsed at once and not kept.
std::string_view environment(const char *name) {
    const char *value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

} // namespace

std::string_view idiomName(DeviceIdiom idiom) {
    return idiom == DeviceIdiom::pad ? "pad" : "phone";
}

std::optional<DeviceIdiom> idiomFromName(std::string_view name) {
    if (name == "phone") {
        return DeviceIdiom::phone;
    }
    if (name == "pad") {
        return DeviceIdiom::pad;
    }
    return std::nullopt;
}

namespace PlatformInfo {

std::string appVersion() {
    return WHEELWISE_APP_VERSION;
}

std::string buildNumber() {
    return WHEELWISE_BUILD_NUMBER;
}

SystemVersion systemVersion() {
    {
        Overrides &state = overrides();
        const std::lock_guard lock(state.mutex);
        if (state.systemVersion) {
            return *state.systemVersion;
        }
    }
    return SystemVersion::parse(environment("WHEELWISE_SYSTEM_VERSION"))
        .value_or(newestSystemVersion);
}

std::string systemVersionText() {
    return systemVersion().text();
}

void setSystemVersion(std::optional<SystemVersion> version) {
    Overrides &state = overrides();
    const std::lock_guard lock(state.mutex);
    state.systemVersion = version;
}

bool isAtLeast(int major, int minor) {
    // The patch counts as 0 in the comparison: for 17.4, version 17.4.1 passes and 17.3.9 does
    // not.
    return systemVersion() >= SystemVersion{major, minor, 0};
}

DeviceIdiom deviceIdiom() {
    {
        Overrides &state = overrides();
        const std::lock_guard lock(state.mutex);
        if (state.idiom) {
            return *state.idiom;
        }
    }
    return idiomFromName(environment("WHEELWISE_DEVICE_IDIOM")).value_or(DeviceIdiom::phone);
}

void setDeviceIdiom(std::optional<DeviceIdiom> idiom) {
    Overrides &state = overrides();
    const std::lock_guard lock(state.mutex);
    state.idiom = idiom;
}

std::string deviceModelIdentifier() {
    struct utsname system;
    std::memset(&system, 0, sizeof system);
    if (::uname(&system) != 0) {
        return {};
    }
    std::string identifier;
    // Walks the whole fixed-size field instead of stopping at the first zero byte; clearing the
    // struct beforehand keeps the unused tail from adding stray characters.
    for (const char byte : system.machine) {
        if (byte != '\0') {
            identifier += byte;
        }
    }
    return identifier;
}

} // namespace PlatformInfo

} // namespace Platform
