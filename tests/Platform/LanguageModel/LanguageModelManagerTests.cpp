/*
 * Runs the manager and the local model on virtual time and checks what their callback delivers: a
 * new decision or an exception pointer. The fixture installs a virtual main scheduler, and run()
 * starts a generation, drains that scheduler and returns the outcome. The knowledge is one small
 * lunch template, so each expected proposal can be worked out by hand.
 */
#include "Platform/LanguageModel/LanguageModelError.h"
#include "Platform/LanguageModel/LanguageModelManager.h"
#include "Platform/LanguageModel/LocalSuggestionModel.h"
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "ZerezozuCore/VirtualScheduler.h"

#include <gtest/gtest.h>

using ZerezozuCore::Option;
using ZerezozuCore::Zerezozu;

namespace {

class LanguageModelManagerTest : public ::testing::Test {
protected:
    void SetUp() override { ZerezozuCore::setMainScheduler(&scheduler); }
    // The main scheduler is process-wide, so it is reset here, before the fixture and the
    // scheduler it owns are destroyed.
    void TearDown() override { ZerezozuCore::setMainScheduler(nullptr); }

    // Returns the outcome of one generation, or nullopt if the callback was not called by the time
    // the scheduler is idle; callers assert on that before they look inside.
    std::optional<Platform::GenerationResult> run(Platform::LanguageModel &model,
                                                  const Zerezozu &decision) {
        std::optional<Platform::GenerationResult> outcome;
        model.generate(decision, std::nullopt, {},
                       [&](Platform::GenerationResult result) { outcome = std::move(result); });
        // Completion must be asynchronous even when the answer is known at once, as with a manager
        // that has no model.
        EXPECT_FALSE(outcome) << "completed before generate() returned";
        scheduler.runUntilIdle();
        return outcome;
    }

    ZerezozuCore::VirtualScheduler scheduler;
};

// Passed to the models as a function, not as a value, so the model obtains its knowledge by
// calling it.
std::shared_ptr<const Platform::SuggestionKnowledge> smallKnowledge() {
    auto knowledge = std::make_shared<Platform::SuggestionKnowledge>();
    knowledge->templates.push_back({Zerezozu({.id = "T1",
                                              .icon = "🍱",
                                              .name = "What's for lunch?",
                                              .options = {Option({.id = "o1", .name = "Noodles"}),
                                                          Option({.id = "o2", .name = "Sushi"}),
                                                          Option({.id = "o3", .name = "Salad"})}}),
                                    {"food"}});
    knowledge->emojiKeywords.add("sushi", "🍣");
    return knowledge;
}

TEST_F(LanguageModelManagerTest, withoutAModelItIsUnavailableAndFailsWithNotAvailable) {
    Platform::LanguageModelManager manager(nullptr);
    EXPECT_FALSE(manager.isAvailable());
    const auto outcome = run(manager, Zerezozu({.name = "Lunch"}));
    ASSERT_TRUE(outcome);
    // get_if gives null when the outcome holds a decision, so the assertion below also rules out
    // an unexpected success.
    const auto *error = std::get_if<std::exception_ptr>(&*outcome);
    ASSERT_TRUE(error);
    EXPECT_THROW(std::rethrow_exception(*error), Platform::LanaguageModelError);
}

TEST_F(LanguageModelManagerTest, sharedManagerHasAModelOnTheNewestSystem) {
    // The shared manager is made once, so only the current system's branch can be seen here.
    Platform::PlatformInfo::setSystemVersion(std::nullopt);
    EXPECT_TRUE(Platform::LanguageModelManager::shared().model() != nullptr);
}

TEST_F(LanguageModelManagerTest, localModelIsAvailableOnlyWithKnowledgeAndMakesASessionEachTime) {
    // A loader that yields null stands for absent knowledge.
    Platform::LocalSuggestionModel empty([] { return nullptr; });
    EXPECT_FALSE(empty.isAvailable());

    Platform::LocalSuggestionModel model(smallKnowledge);
    EXPECT_TRUE(model.isAvailable());
    // The name differs from the template's "What's for lunch?" but shares the word lunch, which is
    // enough to select it. Of its options Noodles, Sushi and Salad, the middle one matches "sushi
    // " and drops out.
    const Zerezozu lunch({.name = "Lunch today", .options = {Option({.name = "sushi "})}});
    const auto first = run(model, lunch);
    const auto session = model.session();
    ASSERT_TRUE(session);
    EXPECT_TRUE(session->instructions().starts_with("You are a decision-making assistant"));
    ASSERT_TRUE(first && std::holds_alternative<Zerezozu>(*first));
    const Zerezozu &proposal = std::get<Zerezozu>(*first);
    // The user's option is not proposed again (case and outer spaces aside); the icon comes
    // from the template since no keyword of the name has an emoji.
    std::vector<std::string> names;
    for (const Option &option : proposal.options()) {
        names.push_back(option.name());
        // Proposed options get ids of their own, so a template's id must not show up in the user's
        // decision.
        EXPECT_NE(option.id(), "o1");
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Noodles", "Salad"}));
    EXPECT_EQ(proposal.icon(), std::optional<std::string>("🍱"));
    EXPECT_EQ(proposal.name(), "Lunch today");

    // Same input again and the result is ignored; only the change of session matters.
    run(model, lunch);
    EXPECT_NE(model.session(), session);
}

TEST_F(LanguageModelManagerTest, nothingToProposeIsAnErrorWithItsOwnText) {
    Platform::LocalSuggestionModel model(smallKnowledge);
    // Two ways to the same error: here no template fits the name, while below the lunch template
    // fits but all three of its options are already taken, SUSHI matching despite its case.
    const auto unrelated = run(model, Zerezozu({.name = "Quantum chromodynamics"}));
    const auto allTaken =
        run(model, Zerezozu({.name = "Lunch",
                             .options = {Option({.name = "Noodles"}), Option({.name = "SUSHI"}),
                                         Option({.name = "Salad"})}}));
    for (const auto &outcome : {unrelated, allTaken}) {
        ASSERT_TRUE(outcome && std::holds_alternative<std::exception_ptr>(*outcome));
        const std::exception_ptr error = std::get<std::exception_ptr>(*outcome);
        // Rethrowing is how the type behind the pointer is reached. An exception of another type
        // is not caught here and leaves the test body, which GoogleTest reports as a failure.
        try {
            std::rethrow_exception(error);
        } catch (const Platform::SuggestionError &suggestion) {
            EXPECT_EQ(suggestion.code(), Platform::SuggestionError::Code::nothingToPropose);
        }
        EXPECT_EQ(Platform::localizedDescription(error), "ai_generation_nothing_to_propose");
    }
}

} // namespace
