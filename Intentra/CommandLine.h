#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Intentra {

// The system's calls, one per run of the program.
enum class Operation {
    decide,        // decide [ID]
    defaultResult, // default
    suggested,     // suggested
    all,           // all
    match,         // match TEXT
    entities,      // entities [ID...]
    describe,      // describe
};

// One valid command line.
struct Command {
    Operation operation = Operation::decide;
    // What the operation takes: at most one id for decide, exactly one text for match, any
    // number of ids for entities, nothing for the others.
    std::vector<std::string> operands;
    // --group-dir: the app group's folder in place of the one the app's own rule finds.
    std::optional<std::string> groupDirectory;

    friend bool operator==(const Command &, const Command &) = default;
};

struct HelpRequest {
    friend bool operator==(const HelpRequest &, const HelpRequest &) = default;
};

// A command line that names no valid operation; `message` says what is wrong, in one line.
struct UsageError {
    std::string message;

    friend bool operator==(const UsageError &, const UsageError &) = default;
};

using ParsedCommandLine = std::variant<Command, HelpRequest, UsageError>;

// Reads the arguments after the program's name:
//     [--group-dir DIR | --group-dir=DIR] OPERATION [OPERAND...]
// Options may stand anywhere before "--"; everything after "--" is an operand, so a TEXT or an
// ID may start with "-". -h or --help anywhere before "--" asks for the help, whatever else the
// line holds.
ParsedCommandLine parseCommandLine(const std::vector<std::string> &arguments);

// The help text, ending in a line feed.
std::string usageText();

} // namespace Intentra
