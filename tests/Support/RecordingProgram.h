#pragma once

#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/TemporaryFolder.h"

#include <filesystem>
#include <string>
#include <vector>

// A stand-in for a desktop program (xdg-email, xdg-open) in a folder put on PATH for as long
// as it lives: a small shell script that records the arguments of every call, each as it was
// given, and ends with the status the test chose (0 unless told). The script uses only the
// shell's built-ins, so it runs with nothing else on PATH.
class RecordingProgram {
public:
    enum class Path {
        // The folder goes in front of PATH: the program is found first, everything else too.
        first,
        // The folder is the whole PATH: no other program is found.
        only,
    };

    // `name` empty: no program, only the folder on PATH (a desktop without it).
    explicit RecordingProgram(const std::string &name, Path path = Path::first);

    const std::filesystem::path &folder() const { return m_folder.path(); }
    // The exit status of the next calls.
    void setExitStatus(int status) const;
    // Every call so far, oldest first: its arguments.
    std::vector<std::vector<std::string>> calls() const;

private:
    std::filesystem::path record() const;
    std::filesystem::path statusFile() const;

    TemporaryFolder m_folder{"wheelwise-program"};
    std::string m_name;
    // Declared after the folder, so PATH is put back before the folder goes.
    ScopedEnvironment m_environment;
};
