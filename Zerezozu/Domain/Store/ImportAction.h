#pragma once

#include <stdexcept>
#include <string_view>

// What an import does with an archived decision whose id the store already has.
enum class ImportAction {
    replaceExisting,
    skipDuplicate,
    keepBoth,
};

// The case name, which log lines and analytics carry.
constexpr std::string_view name(ImportAction action) {
    switch (action) {
    case ImportAction::replaceExisting:
        return "replaceExisting";
    case ImportAction::skipDuplicate:
        return "skipDuplicate";
    case ImportAction::keepBoth:
        return "keepBoth";
    }
    return "skipDuplicate";
}

// The user dismissed the import's question: nothing was merged.
class ImportError : public std::runtime_error {
public:
    enum class Code { userCancelled };

    ImportError()
        : std::runtime_error("ImportError.userCancelled") {}
    Code code() const { return Code::userCancelled; }
};
