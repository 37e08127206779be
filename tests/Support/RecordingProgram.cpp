#include "tests/Support/RecordingProgram.h"

#include "tests/Support/FileText.h"

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Ends each call's arguments in the record; no argument the tests give is this text.
const std::string callEnd = "\x1e";

std::string quoted(const fs::path &path) {
    std::string text = "'";
    for (const char c : path.string()) {
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return text + "'";
}

} // namespace

RecordingProgram::RecordingProgram(const std::string &name, Path path)
    : m_name(name) {
    if (!name.empty()) {
        const fs::path script = folder() / name;
        std::ofstream(script) << "#!/bin/sh\n"
                                 "for argument in \"$@\"; do printf '%s\\0' \"$argument\"; done"
                                 " >> "
                              << quoted(record())
                              << "\n"
                                 "printf '\\036\\0' >> "
                              << quoted(record())
                              << "\n"
                                 "status=0\n"
                                 "if [ -f "
                              << quoted(statusFile()) << " ]; then read -r status < "
                              << quoted(statusFile())
                              << "; fi\n"
                                 "exit \"$status\"\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    const char *const current = std::getenv("PATH");
    m_environment.set("PATH", path == Path::only || current == nullptr
                                  ? folder().string()
                                  : folder().string() + ":" + current);
}

fs::path RecordingProgram::record() const {
    return folder() / (m_name + ".calls");
}

fs::path RecordingProgram::statusFile() const {
    return folder() / (m_name + ".status");
}

void RecordingProgram::setExitStatus(int status) const {
    writeFile(statusFile(), std::to_string(status) + "\n");
}

std::vector<std::vector<std::string>> RecordingProgram::calls() const {
    std::vector<std::vector<std::string>> calls;
    const std::string text = readFile(record());
    std::vector<std::string> arguments;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\0', start);
        if (end == std::string::npos) {
            break;
        }
        std::string argument = text.substr(start, end - start);
        start = end + 1;
        if (argument == callEnd) {
            calls.push_back(std::move(arguments));
            arguments.clear();
        } else {
            arguments.push_back(std::move(argument));
        }
    }
    return calls;
}
