// intentra decide over the app group of a 10 000-decision store, mirrored with its index as the
// app mirrors it, against the floor of a plain read of the same bytes by a new process (cat).
// Beside it, the near limit of any decide that reads the whole session: that floor plus simdjson's
// parse of the bytes alone, in this process. Prints FIGURE lines (Figures.h).

#include "Figures.h"
#include "LargeUserData.h"
#include "Platform/Defaults/UserDefaults.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/SessionIndex.h"
#include "ZerezozuCore/SharedAppGroup.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <simdjson.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace fs = std::filesystem;

namespace {

// Runs the program with its output thrown away; false when it did not exit with 0.
bool run(const std::vector<std::string> &arguments) {
    std::vector<char *> argv;
    for (const std::string &argument : arguments) {
        argv.push_back(const_cast<char *>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

} // namespace

int main() {
    char pattern[] = "/tmp/wheelwise-intentra-benchmark-XXXXXX";
    const fs::path scratch = ::mkdtemp(pattern);
    const fs::path group = scratch / "group";
    ::setenv("WHEELWISE_APP_GROUP", group.c_str(), 1);
    ::setenv("WHEELWISE_HOME", (scratch / "home").c_str(), 1);

    // What the app mirrors: the store's JSON under "session", and its index.
    const ZerezozuCore::UserData &data = Benchmarks::largeUserData();
    const std::string encoded = ZerezozuCore::JsonEncoder().encode(data);
    std::optional<Platform::UserDefaults> suite = ZerezozuCore::SharedAppGroup::userDefaults();
    if (!suite ||
        !suite->set(ZerezozuCore::SharedAppGroup::Key::userData,
                    ZerezozuCore::Bytes(encoded.begin(), encoded.end())) ||
        !ZerezozuCore::SessionIndexer().writeIndex(*suite, encoded) ||
        !suite->object(ZerezozuCore::SharedAppGroup::Key::userDataIndex)) {
        std::fprintf(stderr, "the app group could not be written\n");
        return 1;
    }
    // The file that holds those bytes.
    fs::path session;
    for (const fs::directory_entry &entry : fs::directory_iterator(suite->valuesFolder())) {
        if (entry.file_size() == encoded.size()) {
            session = entry.path();
        }
    }
    const std::string asked = data.zerezozuList()[Benchmarks::decisionCount / 2].id();
    const std::string intentra = WHEELWISE_INTENTRA;
    const std::vector<std::string> decideOne = {intentra, "--group-dir", group.string(), "decide",
                                                asked};
    const std::vector<std::string> decideSelected = {intentra, "--group-dir", group.string(),
                                                     "decide"};
    const std::vector<std::string> plainRead = {"/bin/cat", session.string()};
    if (!run(decideOne) || !run(plainRead)) {
        std::fprintf(stderr, "intentra or cat did not run\n");
        return 1;
    }

    constexpr int runs = 15;
    const double floor = Benchmarks::medianMilliseconds(runs, [&] { run(plainRead); });
    const double one = Benchmarks::medianMilliseconds(runs, [&] { run(decideOne); });
    const double selected = Benchmarks::medianMilliseconds(runs, [&] { run(decideSelected); });

    std::ifstream in(session, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    const double parse = Benchmarks::medianMilliseconds(runs, [&] {
        simdjson::dom::parser parser;
        simdjson::dom::element root;
        if (parser.parse(text.data(), text.size()).get(root) != simdjson::SUCCESS) {
            std::exit(1);
        }
    });

    std::printf("app group session: %.2f MiB\n",
                static_cast<double>(fs::file_size(session)) / (1024.0 * 1024.0));
    Benchmarks::printFigure("intentra decide ID at 10 000", one, "ms",
                            "process start + plain read of the session", floor, 3);
    Benchmarks::printFigure("intentra decide (the selected one) at 10 000", selected, "ms",
                            "process start + plain read of the session", floor, 3);
    Benchmarks::printFigure("near-limit: process start + plain read + simdjson parse",
                            floor + parse, "ms", "process start + plain read of the session", floor,
                            3);
    fs::remove_all(scratch);
    return 0;
}
