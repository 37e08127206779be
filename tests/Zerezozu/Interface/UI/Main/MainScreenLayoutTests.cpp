#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Interface/UI/Main/FallbackZerezozuMainViewModel.h"
#include "Zerezozu/Interface/UI/Main/MainScreenLayout.h"
#include "Zerezozu/Interface/UI/Main/ZerezozuMainViewModel.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double phoneWidth = 390;
constexpr double tabletWidth = 1024;

// What the user (or the app) does to a main screen.
enum class Step { pickInList, tapName, back, closeBeside, pendingCoin };

struct Shown {
    bool list;
    bool wheel;

    friend bool operator==(const Shown &, const Shown &) = default;
};

std::string describe(const std::vector<Step> &steps) {
    static const char *const names[] = {"pick", "tapName", "back", "closeBeside", "pendingCoin"};
    std::string text;
    for (const Step step : steps) {
        text += std::string(names[static_cast<int>(step)]) + " ";
    }
    return text.empty() ? "(built)" : text;
}

void run(MainScreenViewModel &viewModel, const std::vector<Step> &steps) {
    for (const Step step : steps) {
        switch (step) {
        case Step::pickInList:
            viewModel.showWheel();
            break;
        case Step::tapName:
            viewModel.showList();
            break;
        case Step::back:
            viewModel.backToList();
            break;
        case Step::closeBeside:
            viewModel.hideList();
            break;
        case Step::pendingCoin:
            viewModel.pendingToolChanged(ToolType::coin);
            break;
        }
    }
}

class MainScreenLayoutTest : public ::testing::Test {
protected:
    void TearDown() override { Platform::PlatformInfo::setSystemVersion(std::nullopt); }
};

} // namespace

TEST_F(MainScreenLayoutTest, TheSplitViewNeedsSystem17AndTheSizeClassFollowsTheWidth) {
    struct Case {
        Platform::SystemVersion version;
        bool splitView;
    };
    for (const Case &c : {Case{{16, 7, 0}, false}, Case{{17, 0, 0}, true}, Case{{26, 0, 0}, true},
                          Case{{16, 0, 0}, false}}) {
        Platform::PlatformInfo::setSystemVersion(c.version);
        EXPECT_EQ(MainScreenLayout::usesSplitView(), c.splitView) << c.version.major;
    }
    EXPECT_EQ(MainScreenLayout::sizeClass(320), HorizontalSizeClass::compact);
    EXPECT_EQ(MainScreenLayout::sizeClass(phoneWidth), HorizontalSizeClass::compact);
    EXPECT_EQ(MainScreenLayout::sizeClass(599), HorizontalSizeClass::compact);
    EXPECT_EQ(MainScreenLayout::sizeClass(600), HorizontalSizeClass::regular);
    EXPECT_EQ(MainScreenLayout::sizeClass(tabletWidth), HorizontalSizeClass::regular);
    // The list column keeps its ideal width beside the wheel.
    EXPECT_EQ(MainScreenLayout::listWidth(tabletWidth), 360);
    EXPECT_EQ(MainScreenLayout::listWidth(300), 300);
}

// Both screens start on the wheel; in a wide window the name brings the list in over the
// wheel and a pick hides it again; in a narrow one list and wheel take turns.
TEST_F(MainScreenLayoutTest, ListAndWheelFollowTheNavigationByWidthOnBothScreens) {
    struct Case {
        double width;
        std::vector<Step> steps;
        Shown shown;
    };
    const Case cases[] = {
        {tabletWidth, {}, {false, true}},
        {tabletWidth, {Step::tapName}, {true, true}},
        {tabletWidth, {Step::tapName, Step::pickInList}, {false, true}},
        {tabletWidth, {Step::tapName, Step::closeBeside}, {false, true}},
        {phoneWidth, {}, {false, true}},
        {phoneWidth, {Step::tapName}, {true, false}},
        {phoneWidth, {Step::back}, {true, false}},
        {phoneWidth, {Step::tapName, Step::pickInList}, {false, true}},
        {phoneWidth, {Step::back, Step::pendingCoin}, {false, true}},
    };
    for (const bool fallback : {false, true}) {
        for (const Case &c : cases) {
            std::unique_ptr<MainScreenViewModel> viewModel;
            if (fallback) {
                viewModel = std::make_unique<FallbackZerezozuMainViewModel>();
            } else {
                viewModel = std::make_unique<ZerezozuMainViewModel>();
            }
            viewModel->setWidth(c.width);
            run(*viewModel, c.steps);
            const Shown shown{viewModel->isListShown(), viewModel->isWheelShown()};
            EXPECT_EQ(shown, c.shown)
                << (fallback ? "fallback " : "split ") << c.width << ": " << describe(c.steps);
            EXPECT_EQ(viewModel->showsBackToList(), c.width < 600 && c.shown.wheel);
            EXPECT_EQ(viewModel->listBesideWheel(), c.width >= 600);
        }
    }
}

TEST_F(MainScreenLayoutTest, TheSplitScreenMovesItsTwoColumnValuesByTheTable) {
    using V = ZerezozuMainViewModel::ColumnVisibility;
    using C = ZerezozuMainViewModel::Column;
    struct Case {
        std::vector<Step> steps;
        V visibility;
        C column;
    };
    const Case cases[] = {
        {{}, V::detailOnly, C::detail},
        {{Step::tapName}, V::all, C::sidebar},
        {{Step::tapName, Step::pickInList}, V::detailOnly, C::detail},
        // A pending tool brings the compact wheel forward and leaves the regular columns.
        {{Step::tapName, Step::pendingCoin}, V::all, C::detail},
    };
    for (const Case &c : cases) {
        ZerezozuMainViewModel viewModel;
        run(viewModel, c.steps);
        EXPECT_EQ(viewModel.columnVisibility(), c.visibility) << describe(c.steps);
        EXPECT_EQ(viewModel.preferredCompactColumn(), c.column) << describe(c.steps);
    }
}

// The fallback acts on the navigation that is shown: the stack's path in compact width, the
// columns in regular width; both values survive a change of the size class.
TEST_F(MainScreenLayoutTest, TheFallbackScreenActsOnTheNavigationOfItsSizeClass) {
    using V = FallbackZerezozuMainViewModel::ColumnVisibility;
    struct Case {
        double width;
        std::vector<Step> steps;
        V visibility;
        bool wheelPushed;
    };
    const Case cases[] = {
        {phoneWidth, {}, V::detailOnly, true},
        {phoneWidth, {Step::tapName}, V::detailOnly, false},
        {phoneWidth, {Step::tapName, Step::pickInList}, V::detailOnly, true},
        {phoneWidth, {Step::tapName, Step::pendingCoin}, V::detailOnly, true},
        {tabletWidth, {Step::tapName}, V::all, true},
        {tabletWidth, {Step::tapName, Step::pendingCoin}, V::detailOnly, true},
        {tabletWidth, {Step::tapName, Step::pickInList}, V::detailOnly, true},
    };
    for (const Case &c : cases) {
        FallbackZerezozuMainViewModel viewModel;
        viewModel.setWidth(c.width);
        run(viewModel, c.steps);
        EXPECT_EQ(viewModel.columnVisibility(), c.visibility) << c.width << describe(c.steps);
        EXPECT_EQ(viewModel.isWheelPushed(), c.wheelPushed) << c.width << describe(c.steps);
    }

    FallbackZerezozuMainViewModel rotated;
    rotated.setWidth(phoneWidth);
    rotated.showList();
    rotated.setWidth(tabletWidth);
    EXPECT_FALSE(rotated.isWheelPushed());
    EXPECT_EQ(rotated.columnVisibility(), V::detailOnly);
    EXPECT_FALSE(rotated.isListShown());
    rotated.setWidth(phoneWidth);
    EXPECT_TRUE(rotated.isListShown());
}
