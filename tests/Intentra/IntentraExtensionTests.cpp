/*
 * Checks the answers of the extension in-process, without starting a program. respond is given a
 * ready Command and returns JSON text, drawing on a user data source and, for decide, a random
 * source that the first test replaces with a scripted one. main takes raw arguments and two
 * streams, and its exit status tells success (0), a failed write (1) and a usage error (2) apart.
 * Expected answers are compared as exact text, so key order and spacing count as well.
 */
#include "Intentra/IntentraExtension.h"
#include "IntentraTestData.h"
#include "tests/ZerezozuCore/ScriptedRandomSource.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using namespace Intentra;
using namespace IntentraTesting;
using ZerezozuCore::Testing::ScriptedRandomSource;

TEST(IntentraExtension, AnswersEachOperationInItsJsonForm) {
    const ScopedLocale english("en_US");
    struct Case {
        Command command;
        std::string expected;
    };
    const Case cases[] = {
        {{Operation::decide, {}, std::nullopt}, R"({"value":"Salad","dialog":"Salad"})"},
        {{Operation::decide, {"chores"}, std::nullopt}, R"({"value":"???","dialog":"???"})"},
        {{Operation::defaultResult, {}, std::nullopt}, R"({"id":"lunch","name":"Lunch"})"},
        {{Operation::all, {}, std::nullopt},
         R"([{"id":"weekend","name":"Weekend"},{"id":"coffee","name":"Café run"},)"
         R"({"id":"lunch","name":"Lunch"},{"id":"drained","name":"Drained"},)"
         R"({"id":"chores","name":"Chores"}])"},
        {{Operation::match, {"cafe"}, std::nullopt},
         R"([{"id":"weekend","name":"Weekend"},{"id":"coffee","name":"Café run"}])"},
        {{Operation::match, {"zzz"}, std::nullopt}, "[]"},
        {{Operation::entities, {"weekend", "lunch", "ghost", "weekend"}, std::nullopt},
         R"([{"id":"lunch","name":"Lunch"},{"id":"weekend","name":"Weekend"}])"},
        {{Operation::entities, {}, std::nullopt}, "[]"},
    };
    for (const Case &testCase : cases) {
        // A new scripted source for each case keeps the draw repeatable and independent of the
        // cases before it.
        ScriptedRandomSource random({(1 << 24) - 1});
        const IntentraExtension extension(sourceOf(sampleUserData()), random);
        EXPECT_EQ(extension.respond(testCase.command), testCase.expected);
    }
}

// The titles a shortcut runner shows, in the language of the locale as the sample decision
// speaks it; they need no data.
TEST(IntentraExtension, DescribesItsTitlesInTheUsersLanguage) {
    struct Case {
        const char *locale;
        std::string expected;
    };
    const Case cases[] = {
        {"en_US",
         R"({"intent":{"title":"Make a Decision","parameters":)"
         R"([{"name":"zerezozu","title":"Decision"}]},)"
         R"("entity":{"title":"Decision","properties":[{"name":"name","title":"Name"}]}})"},
        {"zh_CN", R"({"intent":{"title":"做个决定","parameters":)"
                  R"([{"name":"zerezozu","title":"决定"}]},)"
                  R"("entity":{"title":"决定","properties":[{"name":"name","title":"名称"}]}})"},
    };
    for (const Case &testCase : cases) {
        const ScopedLocale locale(testCase.locale);
        // The source holds no user data at all, which shows that describing the titles does not
        // depend on any.
        const IntentraExtension extension(sourceOf(std::nullopt));
        EXPECT_EQ(extension.respond({Operation::describe, {}, std::nullopt}), testCase.expected)
            << testCase.locale;
    }
}

TEST(IntentraExtension, SuggestedAnswersLikeAll) {
    // Comparing the two answers with each other keeps this test valid when the sample data
    // changes.
    const IntentraExtension extension(sourceOf(sampleUserData()));
    EXPECT_EQ(extension.respond({Operation::suggested, {}, std::nullopt}),
              extension.respond({Operation::all, {}, std::nullopt}));
}

TEST(IntentraExtension, MainReportsUsageErrorsOnStandardErrorWithStatusTwo) {
    // One list for each kind of mistake: no operation, an unknown one, a missing operand and an
    // unknown option.
    for (const std::vector<std::string> &arguments :
         std::vector<std::vector<std::string>>{{}, {"spin"}, {"match"}, {"all", "--nope"}}) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(IntentraExtension::main(arguments, out, err), 2)
            << ::testing::PrintToString(arguments);
        // Standard output must stay empty on an error, so a caller reading it cannot take the
        // message for an answer.
        EXPECT_EQ(out.str(), "");
        EXPECT_TRUE(err.str().starts_with("intentra: ")) << err.str();
        EXPECT_NE(err.str().find("--help"), std::string::npos) << err.str();
    }
}

TEST(IntentraExtension, MainPrintsTheHelp) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(IntentraExtension::main({"--help"}, out, err), 0);
    EXPECT_EQ(out.str(), usageText());
    EXPECT_TRUE(out.str().starts_with("Usage: intentra ")) << out.str();
    EXPECT_EQ(err.str(), "");
}

TEST(IntentraExtension, MainFailsWhenTheAnswerCannotBeWritten) {
    std::ostringstream out;
    // Setting badbit beforehand makes every write to the stream fail, so main has to notice the
    // state of the stream instead of assuming that the help got out.
    out.setstate(std::ios::badbit);
    std::ostringstream err;
    EXPECT_EQ(IntentraExtension::main({"--help"}, out, err), 1);
    EXPECT_NE(err.str(), "");
}
