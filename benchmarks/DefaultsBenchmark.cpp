// One defaults key beside the app group's 10 000-decision session: writing a small key, and
// reading the session, against the floor of the same bytes written or read as a plain file.
// Prints FIGURE lines (Figures.h).

#include "Figures.h"
#include "LargeUserData.h"
#include "Platform/Defaults/PrivateFiles.h"
#include "Platform/Defaults/UntrustedFile.h"
#include "Platform/Defaults/UserDefaults.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/SharedAppGroup.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

// Times a defaults suite against plain files holding the same bytes, all under one scratch folder
// made for the run. The environment variables are pointed there before the suite is opened, and
// the encoded session is stored before any timing starts. Each measurement of the suite is paired
// with one of a plain file, and the two medians become a figure's value and floor.
int main() {
    char pattern[] = "/tmp/wheelwise-defaults-benchmark-XXXXXX";
    // mkdtemp replaces the X's in place, so the pattern has to be a writable array.
    const fs::path scratch = ::mkdtemp(pattern);
    ::setenv("WHEELWISE_APP_GROUP", (scratch / "group").c_str(), 1);
    ::setenv("WHEELWISE_HOME", (scratch / "home").c_str(), 1);

    std::optional<Platform::UserDefaults> suite = ZerezozuCore::SharedAppGroup::userDefaults();
    const ZerezozuCore::Bytes session =
        ZerezozuCore::JsonEncoder().encodeToBytes(Benchmarks::largeUserData());
    // The small key is to be timed with the session already present, so a failed store ends the
    // run with 1 before any figure is printed.
    if (!suite || !suite->set(ZerezozuCore::SharedAppGroup::Key::userData, session)) {
        std::fprintf(stderr, "the app group could not be written\n");
        return 1;
    }
    // A preference of the size the app stores at start.
    const std::string preference(584, 'p');
    // An odd count gives a true middle: of 15 sorted times the median is index 7, with seven on
    // either side.
    constexpr int runs = 15;
    const double writeKey =
        Benchmarks::medianMilliseconds(runs, [&] { suite->set("preference", preference); });
    const fs::path plain = scratch / "plain";
    const double writePlain = Benchmarks::medianMilliseconds(
        runs, [&] { Platform::PrivateFiles::replaceAtomically(plain, preference); });

    const double readSession = Benchmarks::medianMilliseconds(
        runs, [&] { (void)suite->data(ZerezozuCore::SharedAppGroup::Key::userData); });
    const fs::path plainSession = scratch / "session";
    // Written once outside the timing, so the plain read below finds the same bytes that the suite
    // holds. The view borrows the session's buffer without copying it.
    Platform::PrivateFiles::replaceAtomically(
        plainSession,
        std::string_view(reinterpret_cast<const char *>(session.data()), session.size()));
    const double readPlain = Benchmarks::medianMilliseconds(runs, [&] {
        (void)Platform::UntrustedFile::read(plainSession,
                                            Platform::UntrustedFile::maximumStoreSize);
    });
    // Five runs here, so the median is the third of the sorted times. The same bytes are written
    // again each time.
    const double writeSession = Benchmarks::medianMilliseconds(
        5, [&] { suite->set(ZerezozuCore::SharedAppGroup::Key::userData, session); });
    const double writePlainSession = Benchmarks::medianMilliseconds(5, [&] {
        Platform::PrivateFiles::replaceAtomically(
            plainSession,
            std::string_view(reinterpret_cast<const char *>(session.data()), session.size()));
    });

    std::printf("session: %.2f MiB\n", static_cast<double>(session.size()) / (1024.0 * 1024.0));
    // The last argument is the goal for value over floor: 3 ms against 2 ms prints 1.50x, within
    // 2. Missing a goal changes only the printed ratio, not the exit code.
    Benchmarks::printFigure("defaults: a 584-byte key written beside the session", writeKey, "ms",
                            "atomic write of those bytes", writePlain, 2);
    Benchmarks::printFigure("defaults: the session read", readSession, "ms",
                            "plain read of its bytes", readPlain, 1.5);
    Benchmarks::printFigure("defaults: the session written", writeSession, "ms",
                            "atomic write of its bytes", writePlainSession, 1.5);
    fs::remove_all(scratch);
    return 0;
}
