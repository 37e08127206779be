#include "Zerezozu/Domain/Store/ZerezozuSaving.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/ZerezozuEditorViewModel.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/ZerezozuEditorViewState.h"
#include "ZerezozuCore/VirtualScheduler.h"
#include "tests/Support/TemporaryStorage.h"

#include <QSignalSpy>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using namespace std::chrono_literals;

TEST(ZerezozuEditorViewState, fillEmptyWeightsReadsOnlyWholeNumbers) {
    const std::vector<std::pair<QString, std::optional<float>>> cases{
        {"5", 5.0f},         {"1e3", 1000.0f},      {"2.5", 2.5f},         {"+4", 4.0f},
        {"10000", 10000.0f}, {" 5", std::nullopt},  {"5,", std::nullopt},  {"5,5", std::nullopt},
        {"", std::nullopt},  {"abc", std::nullopt}, {"++4", std::nullopt},
    };
    for (const auto &[text, weight] : cases) {
        EXPECT_EQ(ZerezozuEditorViewState::parseWeight(text), weight) << text.toStdString();
    }
}

class NoSaving final : public ZerezozuSaving {
public:
    void save(const ZerezozuCore::Zerezozu &) override {}
};

class ViewStateFocus : public ::testing::Test {
protected:
    void SetUp() override {
        ZerezozuCore::setMainScheduler(&scheduler);
        ZerezozuEditorViewModel::Init init;
        init.decision = ZerezozuCore::Zerezozu(
            {.name = "Lunch",
             .options = {ZerezozuCore::Option({.id = "A", .name = "Soup"}),
                         ZerezozuCore::Option({.id = "B", .name = "Salad"})}});
        init.zerezozuSaving = &saving;
        model.emplace(std::move(init));
        state.setViewModel(&*model);
    }
    void TearDown() override {
        state.setViewModel(nullptr);
        model.reset();
        ZerezozuCore::setMainScheduler(nullptr);
    }

    TemporaryHome m_home;
    ZerezozuCore::VirtualScheduler scheduler;
    NoSaving saving;
    std::optional<ZerezozuEditorViewModel> model;
    ZerezozuEditorViewState state;
};

TEST_F(ViewStateFocus, focusFollowsTheCommandsOfTheForm) {
    // Return in the last named option appends an empty one and moves there at once.
    state.submitOptionName(QStringLiteral("B"));
    ASSERT_EQ(model->zerezozu().options().size(), 3U);
    const QString added = QString::fromStdString(model->zerezozu().options().back().id());
    EXPECT_EQ(state.focusedField(), QStringLiteral("optionName:") + added);
    EXPECT_EQ(model->inputTypeName(), QStringLiteral("optionName"));

    // A weight field's focus is what the weight tip follows; deleting its option clears it.
    state.setFocusedField(QStringLiteral("optionWeight:A"));
    EXPECT_EQ(model->inputTypeName(), QStringLiteral("optionWeight"));
    state.deleteOption(QStringLiteral("B"));
    EXPECT_EQ(state.focusedField(), QStringLiteral("optionWeight:A"));
    state.deleteOption(QStringLiteral("A"));
    EXPECT_EQ(state.focusedField(), QString());
    EXPECT_EQ(model->inputTypeName(), QString());

    // A new option gets the focus half a second later; one deleted meanwhile does not.
    state.addOption();
    const QString first = QString::fromStdString(model->zerezozu().options().back().id());
    scheduler.advance(400ms);
    EXPECT_EQ(state.focusedField(), QString());
    scheduler.advance(100ms);
    EXPECT_EQ(state.focusedField(), QStringLiteral("optionName:") + first);
    state.addOption();
    const QString second = QString::fromStdString(model->zerezozu().options().back().id());
    model->deleteOption(second);
    scheduler.advance(500ms);
    EXPECT_EQ(state.focusedField(), QStringLiteral("optionName:") + first);
}

TEST_F(ViewStateFocus, cancelAsksOnlyAfterAnEdit) {
    QSignalSpy dismissed(&state, &ZerezozuEditorViewState::dismissRequested);
    state.cancel();
    EXPECT_EQ(dismissed.size(), 1);
    model->setName(QStringLiteral("Dinner"));
    state.cancel();
    EXPECT_TRUE(state.isPresentingSaveAlert());
    EXPECT_EQ(dismissed.size(), 1);
    state.discardChanges();
    EXPECT_EQ(dismissed.size(), 2);
}

} // namespace
