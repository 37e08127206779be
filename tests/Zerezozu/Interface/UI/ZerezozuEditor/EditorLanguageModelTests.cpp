#include "Platform/LanguageModel/LanguageModelError.h"
#include "Platform/LanguageModel/LocalSuggestionModel.h"
#include "Platform/LanguageModel/TextTokens.h"
#include "Zerezozu/Interface/UI/Template/TemplateLookup.h"
#include "Zerezozu/Interface/UI/Template/WheelTemplate.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/Model/EditorLanguageModel.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/Model/EmojiCatalog.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/ZerezozuEditorViewModel.h"
#include "ZerezozuCore/VirtualScheduler.h"
#include "tests/Support/TemporaryStorage.h"

#include <gtest/gtest.h>
#include <set>

using ZerezozuCore::Option;
using ZerezozuCore::Zerezozu;

namespace {

class EditorLanguageModelTest : public ::testing::Test {
protected:
    void SetUp() override { ZerezozuCore::setMainScheduler(&scheduler); }
    void TearDown() override { ZerezozuCore::setMainScheduler(nullptr); }

    TemporaryHome home;
    ZerezozuCore::VirtualScheduler scheduler;
};

// Every id of the shipped template files: none of them may reach a proposal.
std::set<std::string> templateIds() {
    std::set<std::string> ids;
    for (const QString &language : TemplateLookup::shippedLanguages()) {
        for (const auto &category :
             WheelTemplate::readFile(TemplateLookup::pathIn(language)).categories) {
            for (const Zerezozu &decision : category.decisions) {
                ids.insert(decision.id());
                for (const Option &option : decision.options()) {
                    ids.insert(option.id());
                }
            }
        }
    }
    return ids;
}

TEST_F(EditorLanguageModelTest, proposesAnIconAndNewOptionsForNamesInBothLanguages) {
    struct Case {
        const char *name;
        std::vector<const char *> userOptions;
    };
    const std::vector<Case> cases{
        {"What's for lunch?", {}},
        {"Lunch today", {"Sushi", "noodles "}},
        {"Where should we eat dinner", {}},
        {"Pizza or pasta tonight", {}},
        {"Movies this weekend", {"Comedy"}},
        {"Board games", {}},
        {"Pick a colour... color", {"Red"}},
        {"午饭吃什么？", {}},
        {"今天中午吃啥", {"面条"}},
        {"看电影", {}},
        {"周末干什么", {}},
        {"喝什么", {"咖啡"}},
    };
    const std::set<std::string> fileIds = templateIds();
    Platform::LanguageModelManager &manager = EditorLanguageModel::shared();
    ASSERT_TRUE(manager.isAvailable());
    for (const Case &c : cases) {
        std::vector<Option> options;
        std::set<std::string> taken;
        for (const char *name : c.userOptions) {
            options.emplace_back(Option::Init{.name = name});
            taken.insert(Platform::TextTokens::comparable(name));
        }
        std::optional<Platform::GenerationResult> outcome;
        manager.generate(Zerezozu({.name = c.name, .options = options}), std::nullopt, {},
                         [&](Platform::GenerationResult result) { outcome = std::move(result); });
        scheduler.runUntilIdle();
        ASSERT_TRUE(outcome) << c.name;
        const Zerezozu *proposal = std::get_if<Zerezozu>(&*outcome);
        ASSERT_TRUE(proposal)
            << c.name << ": "
            << Platform::localizedDescription(std::get<std::exception_ptr>(*outcome)).toStdString();
        EXPECT_EQ(proposal->name(), c.name);
        EXPECT_TRUE(proposal->icon() && !proposal->icon()->empty()) << c.name;
        EXPECT_FALSE(proposal->options().empty()) << c.name;
        EXPECT_FALSE(fileIds.contains(proposal->id())) << c.name;
        std::set<std::string> seen;
        for (const Option &option : proposal->options()) {
            const std::string key = Platform::TextTokens::comparable(option.name());
            EXPECT_FALSE(taken.contains(key)) << c.name << " repeats " << option.name();
            EXPECT_TRUE(seen.insert(key).second) << c.name << " twice " << option.name();
            EXPECT_FALSE(fileIds.contains(option.id())) << c.name;
        }
    }
}

TEST_F(EditorLanguageModelTest, nothingToProposeGivesTheErrorToast) {
    Platform::LanguageModelManager &manager = EditorLanguageModel::shared();
    ZerezozuEditorViewModel editor(
        {.decision = Zerezozu({.name = "Xylophone tuning coefficients", .options = {}}),
         .languageModel = &manager,
         .userDefaults = *Platform::UserDefaults::suite("editor-language-model-tests")});
    editor.generateZerezozu();
    editor.clearPendingUIActions();
    scheduler.runUntilIdle();
    EXPECT_EQ(editor.editorState(), ZerezozuEditorViewModel::EditorState::normal);
    ASSERT_EQ(editor.pendingUIActions().size(), 2u);
    EXPECT_EQ(editor.pendingUIActions()[1].text, "ai_generation_nothing_to_propose");
}

TEST_F(EditorLanguageModelTest, emojiCatalogueHasGroupsAndSearch) {
    const auto &groups = EmojiCatalog::catalog();
    ASSERT_GE(groups.size(), 8u);
    EXPECT_EQ(groups.front().id, "smileys_emotion");
    EmojiCatalog catalog;
    EXPECT_GT(catalog.count(), 1000);
    EXPECT_TRUE(catalog.search(QStringLiteral("pizza")).contains(QStringLiteral("🍕")));
    EXPECT_TRUE(catalog.search(QStringLiteral("披萨")).contains(QStringLiteral("🍕")));
    EXPECT_EQ(catalog.search(QString()).size(), catalog.count());
    EXPECT_FALSE(catalog.nameOf(QStringLiteral("🍕")).isEmpty());
}

} // namespace
