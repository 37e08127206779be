#include "Platform/Analytics/Analytics.h"
#include "Platform/Analytics/RecordingEventLogger.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/LanguageModel/LanguageModelError.h"
#include "Platform/LanguageModel/RecordingLanguageModel.h"
#include "Zerezozu/Domain/Models/Region.h"
#include "Zerezozu/Domain/Services/RegionResolver.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/Model/ZerezozuEditorOptionListModel.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/ZerezozuEditorViewModel.h"
#include "ZerezozuCore/ServiceSlot.h"
#include "ZerezozuCore/Text.h"
#include "ZerezozuCore/VirtualScheduler.h"
#include "tests/Support/ModelCheck.h"
#include "tests/Support/TemporaryStorage.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using ZerezozuCore::Option;
using ZerezozuCore::Zerezozu;
using Action = ZerezozuEditorViewModel::UIAction;
using State = ZerezozuEditorViewModel::EditorState;
using Haptic = ZerezozuEditorViewModel::HapticType;

namespace {

class RecordingSaving final : public ZerezozuSaving {
public:
    void save(const Zerezozu &zerezozu) override { saved.push_back(zerezozu); }
    std::vector<Zerezozu> saved;
};

std::vector<std::string> names(const std::vector<Option> &options) {
    std::vector<std::string> result;
    for (const Option &option : options) {
        result.push_back(option.name());
    }
    return result;
}

std::vector<Option> named(std::initializer_list<const char *> optionNames) {
    std::vector<Option> options;
    for (const char *name : optionNames) {
        options.emplace_back(Option::Init{.name = name});
    }
    return options;
}

class ZerezozuEditorViewModelTest : public ::testing::Test {
protected:
    void SetUp() override { ZerezozuCore::setMainScheduler(&scheduler); }
    void TearDown() override { ZerezozuCore::setMainScheduler(nullptr); }

    std::unique_ptr<ZerezozuEditorViewModel> make(std::optional<Zerezozu> decision = std::nullopt) {
        return std::make_unique<ZerezozuEditorViewModel>(ZerezozuEditorViewModel::Init{
            .decision = std::move(decision),
            .zerezozuSaving = &saving,
            .languageModel = &model,
            .userDefaults = *Platform::UserDefaults::suite("editor-view-model-tests"),
            .onSave = [this] { savedCallsBeforeStore.push_back(saving.saved.size()); },
        });
    }

    std::vector<std::string> eventNames() const {
        std::vector<std::string> result;
        for (const auto &event : events->events()) {
            result.push_back(event.name);
        }
        return result;
    }

    TemporaryHome home;
    ZerezozuCore::VirtualScheduler scheduler;
    std::shared_ptr<Platform::Analytics::RecordingEventLogger> events =
        std::make_shared<Platform::Analytics::RecordingEventLogger>();
    const ZerezozuCore::ServiceSlot<Platform::Analytics::EventLogger>::Installation installedEvents{
        events};
    RecordingSaving saving;
    Platform::RecordingLanguageModel model;
    std::vector<std::size_t> savedCallsBeforeStore;
};

// ---- creation, feedback and saving ---------------------------------------------------------

TEST_F(ZerezozuEditorViewModelTest, newEditorIsEmptyAndUnchanged) {
    const auto editor = make();
    EXPECT_EQ(editor->zerezozu().name(), "");
    EXPECT_EQ(names(editor->zerezozu().options()), (std::vector<std::string>{"", ""}));
    ASSERT_EQ(editor->history().size(), 1u);
    EXPECT_FALSE(editor->hasUnsavedChanges());
    EXPECT_TRUE(editor->canDismissInteractively());
    editor->undo(); // only the creation snapshot: nothing changes
    EXPECT_EQ(editor->history().size(), 1u);
    editor->setName(QStringLiteral("Lunch"));
    EXPECT_TRUE(editor->hasUnsavedChanges());
    EXPECT_FALSE(editor->canDismissInteractively());
}

TEST_F(ZerezozuEditorViewModelTest, saveQueuesValidationFeedbackInOrder) {
    struct Case {
        const char *what;
        std::string name;
        std::vector<Option> options;
        std::vector<Action::Kind> expected;
        bool focusesEmptyOption;
    };
    const std::vector<Case> cases{
        {"empty name",
         "",
         named({"A", "B"}),
         {Action::Kind::triggerHaptic, Action::Kind::showHUD, Action::Kind::setFocusToName},
         false},
        {"one option and an empty one",
         "Q",
         named({"A", ""}),
         {Action::Kind::triggerHaptic, Action::Kind::showHUD, Action::Kind::setFocusToOption},
         true},
        {"a single option, nothing to focus",
         "Q",
         named({"A"}),
         {Action::Kind::triggerHaptic, Action::Kind::showHUD},
         false},
        {"a weight of 10000 makes an option invalid",
         "Q",
         {Option({.name = "A"}), Option({.name = "B", .weight = 10000.0f})},
         {Action::Kind::triggerHaptic, Action::Kind::showHUD},
         false},
    };
    for (const Case &c : cases) {
        const auto editor = make(Zerezozu({.name = c.name, .options = c.options}));
        EXPECT_FALSE(editor->save()) << c.what;
        std::vector<Action::Kind> kinds;
        for (const Action &action : editor->pendingUIActions()) {
            kinds.push_back(action.kind);
        }
        EXPECT_EQ(kinds, c.expected) << c.what;
        EXPECT_EQ(editor->pendingUIActions().front().haptic, Haptic::error) << c.what;
        EXPECT_EQ(editor->pendingUIActions()[1].text,
                  c.name.empty() ? "zerezozu_question_required" : "zerezozu_2options_required")
            << c.what;
        if (c.focusesEmptyOption) {
            EXPECT_EQ(editor->pendingUIActions().back().text,
                      QString::fromStdString(c.options[1].id()));
        }
    }
    scheduler.runUntilIdle();
    EXPECT_TRUE(saving.saved.empty());
    EXPECT_TRUE(savedCallsBeforeStore.empty());
}

TEST_F(ZerezozuEditorViewModelTest, saveHandsOnlyValidOptionsToTheStoreAfterOnSave) {
    const auto editor = make(Zerezozu({.name = " ",
                                       .options = {Option({.name = "A"}), Option({.name = " "}),
                                                   Option({.name = "C", .weight = 10000.0f})}}));
    QSignalSpy saved(editor.get(), &ZerezozuEditorViewModel::saved);
    EXPECT_TRUE(editor->save());
    EXPECT_EQ(savedCallsBeforeStore, (std::vector<std::size_t>{0}));
    EXPECT_EQ(saved.count(), 1);
    editor->setName(QStringLiteral("changed after saving"));
    scheduler.runUntilIdle();
    ASSERT_EQ(saving.saved.size(), 1u);
    EXPECT_EQ(saving.saved[0].name(), " ");
    EXPECT_EQ(names(saving.saved[0].options()), (std::vector<std::string>{"A", " "}));
    // The editor still shows every option.
    EXPECT_EQ(editor->zerezozu().options().size(), 3u);
    EXPECT_TRUE(editor->pendingUIActions().empty());
}

TEST_F(ZerezozuEditorViewModelTest, weightTipAndSearch) {
    {
        const auto editor = make();
        EXPECT_FALSE(editor->currentTip());
        editor->setInputType(ZerezozuEditorViewModel::InputType::optionWeight);
        EXPECT_EQ(editor->currentTip(), ZerezozuEditorViewModel::TipType::weight);
        editor->setWeightTipDismissed(true);
        EXPECT_FALSE(editor->currentTip());
    }
    const auto next = make(Zerezozu({.name = "Fruit", .options = named({"Apple", "Pear"})}));
    EXPECT_TRUE(next->isWeightTipDismissed());

    next->setSearchText(QStringLiteral("  "));
    EXPECT_FALSE(next->isSearching());
    EXPECT_EQ(next->filteredOptions().size(), 2u);
    next->setSearchText(QStringLiteral(" pp "));
    EXPECT_EQ(names(next->filteredOptions()), (std::vector<std::string>{"Apple"}));
    EXPECT_EQ(next->optionsModel()->rowCount(), 1);
    EXPECT_FALSE(next->canDismissInteractively());

    EXPECT_EQ(ZerezozuEditorViewModel::makeWeightHelpUrl(QUrl("https://example.com")).toString(),
              "https://example.com/faq#how-to-set-weights");
}

// The help link follows the region the resolver decides, and a website setting of the defaults.
TEST_F(ZerezozuEditorViewModelTest, weightHelpUrlFollowsTheRegionsWebsite) {
    Platform::UserDefaults defaults = *Platform::UserDefaults::suite("editor-region-tests");
    RegionLocale locale = RegionLocale::fromIdentifier("en_US");
    RegionResolver resolver(RegionResolver::Environment{
        .standardDefaults = defaults,
        .storefront = nullptr,
        .currentLocale = [&locale] { return locale; },
        .scheduler = &scheduler,
    });
    const auto editor = std::make_unique<ZerezozuEditorViewModel>(ZerezozuEditorViewModel::Init{
        .zerezozuSaving = &saving,
        .languageModel = &model,
        .userDefaults = defaults,
        .regionResolver = &resolver,
    });
    EXPECT_EQ(editor->weightHelpUrl().toString(),
              "https://wheelwise.larkfen.com/faq#how-to-set-weights");

    // Read anew each time: the same editor follows a change of region.
    locale = RegionLocale::fromIdentifier("zh_Hans_CN");
    EXPECT_EQ(editor->weightHelpUrl().toString(),
              "https://wheelwise.larkfen.cn/faq#how-to-set-weights");

    defaults.set(websiteKey(Region::cn), std::string("https://help.example.cn/"));
    EXPECT_EQ(editor->weightHelpUrl().toString(), "https://help.example.cn/faq#how-to-set-weights");
}

// ---- option operations ---------------------------------------------------------------------

TEST_F(ZerezozuEditorViewModelTest, importReplacesTrailingBlankRowsOnly) {
    struct Case {
        const char *what;
        std::optional<std::vector<Option>> start;
        std::vector<Option> imported;
        std::vector<std::string> expected;
        bool toast;
    };
    const std::vector<Case> cases{
        {"new decision", std::nullopt, named({"X", "Y", "Z"}), {"X", "Y", "Z"}, true},
        {"blank rows inside stay",
         named({"A", "", "B", "  ", "\n"}),
         named({"X"}),
         {"A", "", "B", "X"},
         true},
        {"nothing imported still clears the blank end", named({"A", " "}), {}, {"A"}, false},
    };
    for (const Case &c : cases) {
        const auto editor =
            make(c.start ? std::optional<Zerezozu>(Zerezozu({.name = "Q", .options = *c.start}))
                         : std::nullopt);
        const ModelCheck check(editor->optionsModel());
        editor->importOptions(c.imported);
        EXPECT_EQ(names(editor->zerezozu().options()), c.expected) << c.what;
        EXPECT_EQ(editor->pendingUIActions().size(), c.toast ? 1u : 0u) << c.what;
    }
}

TEST_F(ZerezozuEditorViewModelTest, cleanUpOperations) {
    const auto editor =
        make(Zerezozu({.name = "Q",
                       .options = {Option({.name = "A"}), Option({.name = "a", .weight = 0.0f}),
                                   Option({.name = "A "}), Option({.name = "B", .weight = 3.0f}),
                                   Option({.name = "A"})}}));
    const ModelCheck check(editor->optionsModel());
    editor->removeDuplicatedOptions();
    EXPECT_EQ(names(editor->zerezozu().options()), (std::vector<std::string>{"A", "a", "B"}));
    ASSERT_EQ(editor->pendingUIActions().size(), 1u);
    EXPECT_EQ(editor->pendingUIActions()[0].kind, Action::Kind::showHUD);

    QSignalSpy changed(editor.get(), &ZerezozuEditorViewModel::zerezozuChanged);
    editor->removeDuplicatedOptions();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(editor->pendingUIActions().back().text, "zerezozu_option_no_duplicated");

    QSignalSpy reset(editor.get(), &ZerezozuEditorViewModel::weightTextReset);
    for (const float ignored : {10000.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        editor->setEmptyWeight(ignored);
    }
    EXPECT_EQ(changed.count(), 0);
    editor->setEmptyWeight(5.0f);
    std::vector<std::optional<float>> weights;
    for (const Option &option : editor->zerezozu().options()) {
        weights.push_back(option.weightAsSet());
    }
    EXPECT_EQ(weights, (std::vector<std::optional<float>>{5.0f, 0.0f, 3.0f}));
    ASSERT_EQ(reset.count(), 1); // only the row whose weight was filled shows a new text
    EXPECT_EQ(reset[0][1].toString(), "5");

    editor->sortOptions();
    const std::vector<std::string> sorted = names(editor->zerezozu().options());
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), [](const auto &lhs, const auto &rhs) {
        return ZerezozuCore::Text::localizedCompare(lhs, rhs) < 0;
    }));
    editor->shuffleOptions();
    std::vector<std::string> shuffled = names(editor->zerezozu().options());
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<std::string>{"A", "B", "a"}));
}

TEST_F(ZerezozuEditorViewModelTest, addDeleteNextAndRowEdits) {
    const Option shared({.id = "SAME", .name = "A"});
    const auto editor = make(Zerezozu({.name = "Q", .options = {shared, shared}}));
    const ModelCheck check(editor->optionsModel());
    editor->deleteOption(QStringLiteral("SAME")); // both go
    EXPECT_TRUE(editor->zerezozu().options().empty());

    const Option added = editor->addOption();
    EXPECT_EQ(editor->nextOption(added), std::nullopt); // empty name: the focus stays
    editor->setOptionName(QString::fromStdString(added.id()), QStringLiteral("A"));
    const std::optional<Option> next = editor->nextOption(editor->zerezozu().options()[0]);
    ASSERT_TRUE(next);
    EXPECT_EQ(editor->zerezozu().options().size(), 2u);
    EXPECT_EQ(editor->zerezozu().options()[1].id(), next->id());

    // The weight field: what it stores and what it shows then.
    struct WeightCase {
        std::optional<float> before;
        QString typed;
        std::optional<float> stored;
        QString shown;
    };
    const std::vector<WeightCase> cases{
        {std::nullopt, "12345", 9999.0f, "9999"},
        {5.0f, "007", 7.0f, "7"},
        {7.0f, "007", 7.0f, "007"},
        {std::nullopt, "3a5", 35.0f, "35"},
        {std::nullopt, "", std::nullopt, ""},
    };
    const QString id = QString::fromStdString(added.id());
    for (const WeightCase &c : cases) {
        editor->setOptionWeight(id, c.before ? QVariant(double(*c.before)) : QVariant());
        EXPECT_EQ(editor->setOptionWeightText(id, c.typed), c.shown) << c.typed.toStdString();
        EXPECT_EQ(editor->zerezozu().options()[0].weightAsSet(), c.stored) << c.typed.toStdString();
    }

    // The rows show each option's share of the wheel.
    editor->setOptionWeight(id, 3.0);
    editor->setOptionName(QString::fromStdString(next->id()), QStringLiteral("B"));
    const auto *rows = editor->optionsModel();
    EXPECT_EQ(rows->data(rows->index(0), ZerezozuEditorOptionListModel::shareTextRole), "75%");
    EXPECT_EQ(rows->data(rows->index(1), ZerezozuEditorOptionListModel::shareTextRole), "25%");
    EXPECT_EQ(rows->data(rows->index(0), ZerezozuEditorOptionListModel::weightTextRole), "3");
}

TEST_F(ZerezozuEditorViewModelTest, shareSavesFirst) {
    const auto invalid = make();
    EXPECT_FALSE(invalid->makeShareItem());
    EXPECT_FALSE(invalid->pendingUIActions().empty());

    const auto editor = make(Zerezozu({.name = "Q", .options = named({"A", "B", ""})}));
    const std::optional<EditorShareItem> item = editor->makeShareItem();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->data.options().size(), 3u); // as the editor holds it
    EXPECT_EQ(savedCallsBeforeStore.size(), 1u);
    const std::vector<std::string> sent = eventNames();
    EXPECT_EQ(std::vector<std::string>(sent.end() - 2, sent.end()),
              (std::vector<std::string>{"zerezozu_editor_save", "zerezozu_editor_share"}));
}

// ---- generation ----------------------------------------------------------------------------

Zerezozu proposal(std::initializer_list<const char *> optionNames) {
    return Zerezozu({.icon = "🍕", .name = "ignored", .options = named(optionNames)});
}

TEST_F(ZerezozuEditorViewModelTest, generationWithAnEmptyNameOnlyGivesFeedback) {
    const auto editor = make();
    editor->generateZerezozu();
    EXPECT_TRUE(model.requests.empty());
    EXPECT_EQ(editor->editorState(), State::normal);
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"zerezozu_editor_generate_zerezozu",
                                                      "ai_generation_validation_failed"}));
    ASSERT_EQ(editor->pendingUIActions().size(), 3u);
    EXPECT_EQ(editor->pendingUIActions()[2].kind, Action::Kind::setFocusToName);
}

TEST_F(ZerezozuEditorViewModelTest, successPreviewsTheProposalAndRejectRestores) {
    const Zerezozu opened({.icon = "🙂", .name = "Food", .options = named({"A", "", "B"})});
    const auto editor = make(opened);
    editor->generateZerezozu();
    EXPECT_EQ(editor->editorState(), State::generating);
    EXPECT_EQ(editor->pendingUIActions().back(), Action::triggerHaptic(Haptic::impact));
    ASSERT_EQ(model.requests.size(), 1u);
    EXPECT_FALSE(model.requests[0].extraText);

    const Zerezozu generated = proposal({"Pizza", "A"});
    model.complete(0, generated);
    EXPECT_EQ(editor->editorState(), State::previewGeneration);
    EXPECT_EQ(editor->pendingUIActions().back(), Action::triggerHaptic(Haptic::success));
    // The user's valid options, then every generated one (a repeat included); the empty row goes.
    EXPECT_EQ(names(editor->zerezozu().options()),
              (std::vector<std::string>{"A", "B", "Pizza", "A"}));
    EXPECT_EQ(editor->zerezozu().icon(), std::optional<std::string>("🍕"));
    EXPECT_EQ(editor->zerezozu().name(), "ignored");
    EXPECT_EQ(editor->firstGeneratedOptionID(), generated.options()[0].id());
    EXPECT_EQ(editor->optionSourceOf(generated.options()[1].id()),
              ZerezozuEditorViewModel::OptionSource::ai);
    EXPECT_EQ(editor->history().size(), 2u);

    editor->setName(QStringLiteral("edited during the preview"));
    editor->rejectGeneration();
    EXPECT_EQ(editor->zerezozu(), opened);
    EXPECT_EQ(editor->zerezozu().icon(), std::optional<std::string>("🙂"));
    EXPECT_EQ(editor->history().size(), 1u);
    EXPECT_TRUE(editor->optionSource().empty());
    EXPECT_EQ(editor->editorState(), State::normal);
    EXPECT_FALSE(editor->hasUnsavedChanges());
}

TEST_F(ZerezozuEditorViewModelTest, acceptKeepsTheProposal) {
    const auto editor = make(Zerezozu({.name = "Food", .options = named({"A"})}));
    editor->generateZerezozu();
    model.complete(0, proposal({}));
    EXPECT_EQ(editor->firstGeneratedOptionID(), std::nullopt);
    EXPECT_EQ(editor->editorState(), State::previewGeneration);
    editor->acceptGeneration();
    EXPECT_EQ(editor->editorState(), State::normal);
    EXPECT_EQ(editor->history().size(), 2u);
    EXPECT_EQ(editor->zerezozu().icon(), std::optional<std::string>("🍕"));
}

TEST_F(ZerezozuEditorViewModelTest, failureShowsTheErrorAndChangesNothing) {
    const Zerezozu opened({.name = "Food", .options = named({"A", ""})});
    const auto editor = make(opened);
    editor->generateZerezozu();
    editor->clearPendingUIActions();
    model.complete(0, std::make_exception_ptr(Platform::SuggestionError(
                          Platform::SuggestionError::Code::nothingToPropose)));
    EXPECT_EQ(editor->editorState(), State::normal);
    EXPECT_EQ(editor->zerezozu(), opened);
    EXPECT_EQ(editor->history().size(), 1u);
    EXPECT_EQ(editor->pendingUIActions(),
              (std::vector<Action>{Action::triggerHaptic(Haptic::error),
                                   Action::hud("ai_generation_nothing_to_propose")}));
    EXPECT_EQ(eventNames().back(), "ai_generation_failed");
}

TEST_F(ZerezozuEditorViewModelTest, cancelledAndSupersededOutcomesAreDropped) {
    const Zerezozu opened({.name = "Food", .options = named({"A"})});
    const auto editor = make(opened);

    // Stop, then the late answer arrives: nothing happens.
    editor->generateZerezozu();
    editor->generateZerezozu(); // pressing the button while generating cancels, then restarts
    ASSERT_EQ(model.requests.size(), 2u);
    EXPECT_TRUE(model.requests[0].cancellation.isCancelled());
    EXPECT_EQ(editor->editorState(), State::generating);
    editor->cancelGeneration();
    EXPECT_TRUE(model.requests[1].cancellation.isCancelled());
    editor->clearPendingUIActions();
    QSignalSpy states(editor.get(), &ZerezozuEditorViewModel::editorStateChanged);
    model.complete(0, proposal({"X"}));
    model.complete(1, std::make_exception_ptr(std::runtime_error("late")));
    EXPECT_EQ(editor->zerezozu(), opened);
    EXPECT_TRUE(editor->pendingUIActions().empty());
    EXPECT_EQ(states.count(), 0);
    EXPECT_EQ(editor->editorState(), State::normal);

    // Superseded: only the newest generation's answer counts.
    editor->generateZerezozu();
    editor->generateZerezozu();
    model.complete(2, proposal({"old"}));
    EXPECT_EQ(editor->editorState(), State::generating);
    model.complete(3, proposal({"new"}));
    EXPECT_EQ(names(editor->zerezozu().options()), (std::vector<std::string>{"A", "new"}));

    // Generating during a preview reverts it first and asks about the reverted decision.
    editor->generateZerezozu();
    EXPECT_EQ(model.requests.back().from, opened);
    const std::vector<std::string> sent = eventNames();
    EXPECT_EQ(std::vector<std::string>(sent.end() - 4, sent.end()),
              (std::vector<std::string>{"zerezozu_editor_generate_zerezozu",
                                        "zerezozu_editor_reject_generation",
                                        "ai_generation_rejected", "ai_generation_started"}));
}

TEST_F(ZerezozuEditorViewModelTest, answerAfterTheEditorClosedIsIgnored) {
    auto editor = make(Zerezozu({.name = "Food", .options = named({"A"})}));
    editor->generateZerezozu();
    editor.reset();
    model.complete(0, proposal({"X"}));
    SUCCEED();
}

} // namespace
