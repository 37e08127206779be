/*
 * Checks how parseCommandLine turns a list of arguments, given without the program's name, into a
 * variant holding a Command, a HelpRequest or a UsageError. Three tables cover the three outcomes:
 * accepted operations with their operands and folder, help requests, and rejected lines with their
 * exact message. Results are compared as whole variants, so the wrong kind of outcome fails just
 * as a wrong field does. A local helper turns a result into text for the failure messages.
 */
#include "Intentra/CommandLine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Intentra;

namespace {

// Serves failure messages only. The two simpler alternatives are ruled out first, so the final
// std::get can rely on finding a Command; it would throw on anything else. The operation appears
// as its enum number, and quotes around each operand make an empty one visible.
std::string describe(const ParsedCommandLine &parsed) {
    if (const auto *error = std::get_if<UsageError>(&parsed)) {
        return "usage error: " + error->message;
    }
    if (std::holds_alternative<HelpRequest>(parsed)) {
        return "help";
    }
    const Command &command = std::get<Command>(parsed);
    std::string text = "operation " + std::to_string(static_cast<int>(command.operation)) + " [";
    for (const std::string &operand : command.operands) {
        text += "'" + operand + "' ";
    }
    return text + "] group " + command.groupDirectory.value_or("(none)");
}

} // namespace

TEST(CommandLine, ReadsEachOperationWithItsOperands) {
    struct Case {
        std::vector<std::string> arguments;
        Command expected;
    };
    // An omitted operand and an empty one are different things: "match" with "" is accepted here
    // with one empty operand, while "match" alone is a usage error in the table of rejections.
    // Repeated operands stay as given, in their order, so B, A, B is not reduced at this stage.
    const Case cases[] = {
        {{"decide"}, {Operation::decide, {}, std::nullopt}},
        {{"decide", "ABC"}, {Operation::decide, {"ABC"}, std::nullopt}},
        {{"default"}, {Operation::defaultResult, {}, std::nullopt}},
        {{"suggested"}, {Operation::suggested, {}, std::nullopt}},
        {{"all"}, {Operation::all, {}, std::nullopt}},
        {{"match", "cafe"}, {Operation::match, {"cafe"}, std::nullopt}},
        {{"match", ""}, {Operation::match, {""}, std::nullopt}},
        {{"entities"}, {Operation::entities, {}, std::nullopt}},
        {{"entities", "B", "A", "B"}, {Operation::entities, {"B", "A", "B"}, std::nullopt}},
        {{"describe"}, {Operation::describe, {}, std::nullopt}},
        // The folder option before or after the operation, in both spellings.
        {{"--group-dir", "/tmp/g", "all"}, {Operation::all, {}, "/tmp/g"}},
        {{"all", "--group-dir=/tmp/g"}, {Operation::all, {}, "/tmp/g"}},
        // After "--" everything is an operand, even what looks like an option.
        {{"match", "--", "-x"}, {Operation::match, {"-x"}, std::nullopt}},
        {{"--", "entities", "--help"}, {Operation::entities, {"--help"}, std::nullopt}},
        // A lone "-" is an operand.
        {{"match", "-"}, {Operation::match, {"-"}, std::nullopt}},
    };
    for (const Case &testCase : cases) {
        const ParsedCommandLine parsed = parseCommandLine(testCase.arguments);
        EXPECT_EQ(parsed, ParsedCommandLine(testCase.expected))
            << ::testing::PrintToString(testCase.arguments) << " gave " << describe(parsed);
    }
}

// The last list holds an unknown operation before the help option and an unknown option after it,
// so neither error may be reported ahead of the help.
TEST(CommandLine, HelpWinsOverEverythingBeforeTheEndOfOptions) {
    for (const std::vector<std::string> &arguments : std::vector<std::vector<std::string>>{
             {"--help"}, {"-h"}, {"decide", "--help"}, {"bogus", "-h", "--nope"}}) {
        EXPECT_EQ(parseCommandLine(arguments), ParsedCommandLine(HelpRequest{}))
            << ::testing::PrintToString(arguments);
    }
}

TEST(CommandLine, RejectsWhatIsNoValidOperation) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // The messages are compared word for word, so rewording one in the parser means changing it
    // here too. "Decide" shows that operation names are case-sensitive, and an empty folder is
    // refused in both spellings of the option, just like a missing one.
    const Case cases[] = {
        {{}, "no operation given"},
        {{"--group-dir", "/tmp/g"}, "no operation given"},
        {{"spin"}, "unknown operation 'spin'"},
        {{"Decide"}, "unknown operation 'Decide'"},
        {{"decide", "A", "B"}, "usage: intentra decide [ID]"},
        {{"default", "A"}, "usage: intentra default"},
        {{"all", "A"}, "usage: intentra all"},
        {{"suggested", "A"}, "usage: intentra suggested"},
        {{"describe", "A"}, "usage: intentra describe"},
        {{"match"}, "usage: intentra match TEXT"},
        {{"match", "cafe", "latte"}, "usage: intentra match TEXT"},
        {{"all", "--verbose"}, "unknown option '--verbose'"},
        {{"all", "--group-dir"}, "--group-dir needs a folder"},
        {{"--group-dir", "", "all"}, "--group-dir needs a folder"},
        {{"--group-dir=", "all"}, "--group-dir needs a folder"},
    };
    for (const Case &testCase : cases) {
        EXPECT_EQ(parseCommandLine(testCase.arguments),
                  ParsedCommandLine(UsageError{testCase.message}))
            << ::testing::PrintToString(testCase.arguments);
    }
}
