#include "Intentra/CommandLine.h"

#include <array>
#include <string_view>

namespace Intentra {
namespace {

struct OperationSpec {
    std::string_view name;
    Operation operation;
    std::size_t minimumOperands;
    std::size_t maximumOperands;
    std::string_view form; // for error messages
};

constexpr std::size_t unlimited = static_cast<std::size_t>(-1);

constexpr std::array operationSpecs = {
    OperationSpec{"decide", Operation::decide, 0, 1, "decide [ID]"},
    OperationSpec{"default", Operation::defaultResult, 0, 0, "default"},
    OperationSpec{"suggested", Operation::suggested, 0, 0, "suggested"},
    OperationSpec{"all", Operation::all, 0, 0, "all"},
    OperationSpec{"match", Operation::match, 1, 1, "match TEXT"},
    OperationSpec{"entities", Operation::entities, 0, unlimited, "entities [ID...]"},
    OperationSpec{"describe", Operation::describe, 0, 0, "describe"},
};

const OperationSpec *findOperation(std::string_view name) {
    for (const OperationSpec &spec : operationSpecs) {
        if (spec.name == name) {
            return &spec;
        }
    }
    return nullptr;
}

constexpr std::string_view groupDirectoryOption = "--group-dir";

bool isOption(std::string_view argument) {
    // A lone "-" is an operand, as for most command-line tools.
    return argument.size() > 1 && argument.front() == '-';
}

} // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string> &arguments) {
    for (const std::string &argument : arguments) {
        if (argument == "--") {
            break;
        }
        if (argument == "-h" || argument == "--help") {
            return HelpRequest{};
        }
    }

    Command command;
    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (optionsEnded || !isOption(argument)) {
            positional.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        std::optional<std::string> folder;
        if (argument == groupDirectoryOption) {
            if (i + 1 == arguments.size()) {
                return UsageError{"--group-dir needs a folder"};
            }
            folder = arguments[++i];
        } else if (argument.starts_with(std::string(groupDirectoryOption) + "=")) {
            folder = argument.substr(groupDirectoryOption.size() + 1);
        } else {
            return UsageError{"unknown option '" + argument + "'"};
        }
        // An empty folder would quietly mean "the default group" to the resolution.
        if (folder->empty()) {
            return UsageError{"--group-dir needs a folder"};
        }
        command.groupDirectory = std::move(folder);
    }

    if (positional.empty()) {
        return UsageError{"no operation given"};
    }
    const OperationSpec *spec = findOperation(positional.front());
    if (!spec) {
        return UsageError{"unknown operation '" + positional.front() + "'"};
    }
    const std::size_t operandCount = positional.size() - 1;
    if (operandCount < spec->minimumOperands || operandCount > spec->maximumOperands) {
        return UsageError{"usage: intentra " + std::string(spec->form)};
    }
    command.operation = spec->operation;
    command.operands.assign(positional.begin() + 1, positional.end());
    return command;
}

std::string usageText() {
    return R"(Usage: intentra [--group-dir DIR] OPERATION [OPERAND...]

Answers one question about the user's decisions, read from the app group that the app
mirrors its data into, as JSON on standard output. Reads only; never writes.

Operations:
  decide [ID]       draw an option by weight from the decision ID, or without ID from the
                    decision selected in the app: {"value": "...", "dialog": "..."}
  default           the decision selected in the app: {"id": "...", "name": "..."}
  suggested         every decision, in the user's own order: [{"id": "...", "name": "..."}, ...]
  all               the same as suggested
  match TEXT        the decisions whose name or any option's name contains TEXT, ignoring case
                    and accents, in the user's own order; an empty TEXT gives every decision
  entities [ID...]  the decisions with these ids, in their stored order, each once
  describe          the titles a shortcut runner shows, in the user's language:
                    {"intent": {"title": "...", "parameters": [{"name": "zerezozu",
                    "title": "..."}]}, "entity": {"title": "...", "properties":
                    [{"name": "name", "title": "..."}]}}

Where no stored decision can answer (no data, an ID that names none, nothing selected), a
sample decision answers, with a new id each time. A decision where no option can win is
drawn as "???".

Options:
  --group-dir DIR   read the app group in DIR instead of $WHEELWISE_APP_GROUP or the
                    default folder
  -h, --help        show this help
  --                end the options, for a TEXT or ID that starts with "-"

Exit status: 0 answered, 1 the answer could not be written, 2 usage error.
)";
}

} // namespace Intentra
