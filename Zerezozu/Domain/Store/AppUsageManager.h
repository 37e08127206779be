#pragma once

#include "Platform/Defaults/UserDefaults.h"
#include "Zerezozu/Domain/Extensions/UserDefaults+Utils.h"
#include "ZerezozuCore/Date.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The app's usage figures across launches: which build ran last and which runs now, how often
// and when the app was launched, the review requests, and how often each tool produced a
// result. Everything lives in the defaults; creating a manager reads nothing. Main thread only:
// the increments are a read followed by a write.
class AppUsageManager {
public:
    // The build number of the running app as its bundle gives it: text that is expected, but
    // not guaranteed, to be a decimal integer.
    using BuildNumberProvider = std::function<std::optional<std::string>()>;

    // Over the standard defaults and this build's own number.
    AppUsageManager();
    AppUsageManager(Platform::UserDefaults userDefaults, BuildNumberProvider buildNumber);

    // Made on first use, never released.
    static AppUsageManager &shared();

    // The launch bookkeeping; once per process start.
    void recordLaunch();
    // Right after the in-app review prompt was asked for.
    void recordReviewRequest();

    // A build number as text, when it is entirely a decimal integer within 64 bits with an
    // optional leading sign ("+58" is 58; "58.1", "" and overflowing text are none).
    static std::optional<std::int64_t> parseBuildNumber(const std::string &text);

    // Read and assigned directly by their users.
    const Storage<std::int64_t> lastAppBuild;
    const Storage<std::int64_t> currentAppBuild;
    const Storage<std::int64_t> launchCount;
    const Storage<std::optional<ZerezozuCore::Date>> firstLaunchTime;
    const Storage<std::optional<ZerezozuCore::Date>> lastLaunchTime;
    const Storage<std::int64_t> reviewRequestCount;
    const Storage<std::int64_t> lastReviewRequestBuild;
    const Storage<std::optional<ZerezozuCore::Date>> lastReviewRequestDate;
    const Storage<std::int64_t> wheelSpinCount;
    const Storage<std::int64_t> fingerRouletteCount;
    const Storage<std::int64_t> numberGenerateCount;
    const Storage<std::int64_t> coinFlipCount;

    // Adds one to a stored counter (a read, then a write). The largest value stays where it is
    // rather than wrapping round to a negative count.
    static void increment(const Storage<std::int64_t> &counter);

private:
    BuildNumberProvider m_buildNumber;
};
