/*
 * Checks the options sheet's view model: its writes go to the preference store, while a decision's
 * own setting overrides what the sheet shows. A table of cases drives one parameterized test,
 * which prepares the preference, builds the sheet, performs the write, then compares the stored
 * preference, the published one and the sheet. A separate test wires the sheet to the wheel's view
 * model and checks that the locks follow the decision shown there.
 */
#include "Zerezozu/Domain/Models/Preference.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/WheelOptionViewModel.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/ZerezozuWheelViewModel.h"
#include "tests/Zerezozu/Interface/UI/ZerezozuWheel/WheelScreenTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using WheelScreenTest::decision;

namespace {

// One write of the sheet, and what the stored preference then holds.
struct WriteCase {
    // Becomes the test's name suffix, so it has to be unique and made of letters and digits only.
    const char *name;
    // nullopt means the decision has no say and the preference applies. Either value fixes the
    // setting and locks it in the sheet; true locks it just as false does.
    std::optional<bool> decisionAllowRepeats;
    std::optional<bool> decisionHideWeights;
    // Prepares the preference before the sheet exists. May be empty, which leaves the preference
    // at its defaults.
    std::function<void(Preference &)> before;
    std::function<void(WheelOptionViewModel &)> write;
    // Applied to both the stored and the published preference, so the two must agree on the
    // setting.
    std::function<bool(const Preference &)> stored;
    // What the sheet displays, which differs from the stored value while the decision locks the
    // setting.
    std::function<bool(const WheelOptionViewModel &)> shown;
    // False for a row that only reads: showing a setting must not announce a change.
    bool writes = true;
};

class WheelOptionWriteTest : public ::testing::TestWithParam<WriteCase> {
protected:
    WheelScreenTest::Stores stores;
};

TEST_P(WheelOptionWriteTest, WritesTheOneSettingThroughThePreferenceStore) {
    const WriteCase &c = GetParam();
    // Calling an empty std::function throws, so rows that give {} are skipped here.
    if (c.before) {
        stores.changePreference(c.before);
    }
    WheelOptionViewModel sheet(&stores.preferences(),
                               decision("D", c.decisionAllowRepeats, c.decisionHideWeights));
    int changes = 0;
    // Connected after the preparation and the construction, so only signals from the write itself
    // are counted.
    QObject::connect(&sheet, &WheelOptionViewModel::changed, [&changes] { ++changes; });
    c.write(sheet);
    EXPECT_TRUE(c.stored(stores.preferences().storedPreference())) << "stored";
    EXPECT_TRUE(c.stored(stores.preferences().preference())) << "published";
    EXPECT_TRUE(c.shown(sheet)) << "shown";
    if (c.writes) {
        // At least one, since a row may make two calls. The locked rows are held to this as well:
        // the sheet announces a change even when the shown value stays with the decision.
        EXPECT_GE(changes, 1);
    } else {
        EXPECT_EQ(changes, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WheelOptionWriteTest,
    ::testing::Values(
        WriteCase{"allowRepeatsOffStoresNonrepeat",
                  std::nullopt,
                  std::nullopt,
                  {},
                  [](auto &s) { s.setAllowRepeats(false); },
                  [](const Preference &p) { return p.nonrepeat(); },
                  [](const auto &s) { return !s.allowRepeats() && !s.allowRepeatsLocked(); }},
        WriteCase{"allowRepeatsOnClearsNonrepeat", std::nullopt, std::nullopt,
                  [](Preference &p) { p.setNonrepeat(true); },
                  [](auto &s) { s.setAllowRepeats(true); },
                  [](const Preference &p) { return !p.nonrepeat(); },
                  [](const auto &s) { return s.allowRepeats(); }},
        WriteCase{"allowRepeatsLockedByDecision",
                  false,
                  std::nullopt,
                  {},
                  [](auto &s) { s.setAllowRepeats(true); },
                  [](const Preference &p) { return !p.nonrepeat(); },
                  [](const auto &s) { return !s.allowRepeats() && s.allowRepeatsLocked(); }},
        WriteCase{"allowRepeatsLockedIgnoresOff",
                  true,
                  std::nullopt,
                  {},
                  [](auto &s) { s.setAllowRepeats(false); },
                  [](const Preference &p) { return !p.nonrepeat(); },
                  [](const auto &s) { return s.allowRepeats() && s.allowRepeatsLocked(); }},
        WriteCase{"hideWeightsOn",
                  std::nullopt,
                  std::nullopt,
                  {},
                  [](auto &s) { s.setHideWeights(true); },
                  [](const Preference &p) { return p.hideWeight(); },
                  [](const auto &s) { return s.hideWeights() && !s.hideWeightsLocked(); }},
        WriteCase{"hideWeightsLockedWhileRepeatsStayFree",
                  std::nullopt,
                  true,
                  {},
                  [](auto &s) {
                      // The decision hides the weights, so this call must not change what is
                      // shown.
                      s.setHideWeights(false);
                      // Repeats are not fixed by this decision, so this write does get through and
                      // nonrepeat becomes true. One lock must not spread to the other setting.
                      s.setAllowRepeats(false);
                  },
                  [](const Preference &p) { return !p.hideWeight() && p.nonrepeat(); },
                  [](const auto &s) {
                      // The sheet shows hidden weights although the stored preference says
                      // otherwise, because the decision's value wins.
                      return s.hideWeights() && s.hideWeightsLocked() && !s.allowRepeatsLocked();
                  }},
        WriteCase{"repeatOptions",
                  false,
                  true,
                  {},
                  [](auto &s) { s.setDuplicateOptions(false); },
                  [](const Preference &p) { return !p.duplicateOptions(); },
                  [](const auto &s) { return !s.duplicateOptions(); }},
        WriteCase{"speakResult",
                  false,
                  true,
                  {},
                  [](auto &s) { s.setSpeakResult(true); },
                  [](const Preference &p) { return p.speakResult(); },
                  [](const auto &s) { return s.speakResult(); }},
        WriteCase{"confirmBeforeReset",
                  std::nullopt,
                  std::nullopt,
                  {},
                  [](auto &s) { s.setResetWheelRequiresConfirmation(true); },
                  [](const Preference &p) { return p.resetWheelRequiresConfirmation(); },
                  [](const auto &s) { return s.resetWheelRequiresConfirmation(); }},
        WriteCase{
            "durationShowsWholeSeconds", std::nullopt, std::nullopt,
            [](Preference &p) { p.setWheelSpinDuration(4.7); }, [](auto &) {},
            [](const Preference &p) { return p.wheelSpinDuration() == 4.7; },
            [](const auto &s) { return s.spinDuration() == 4 && s.spinDurationText() == "4s"; },
            false},
        WriteCase{"durationStepUpFromFraction", std::nullopt, std::nullopt,
                  [](Preference &p) { p.setWheelSpinDuration(4.7); },
                  [](auto &s) { s.stepSpinDuration(+1); },
                  [](const Preference &p) { return p.wheelSpinDuration() == 5.0; },
                  [](const auto &s) { return s.spinDurationText() == "5s"; }},
        WriteCase{"durationStepDownFromFour", std::nullopt, std::nullopt,
                  [](Preference &p) { p.setWheelSpinDuration(4.0); },
                  [](auto &s) { s.stepSpinDuration(-1); },
                  [](const Preference &p) { return p.wheelSpinDuration() == 3.0; },
                  [](const auto &s) { return s.spinDuration() == 3; }},
        WriteCase{"durationStopsAtTwo", std::nullopt, std::nullopt,
                  [](Preference &p) { p.setWheelSpinDuration(2.0); },
                  [](auto &s) {
                      // Already at the lower limit of 2, so a step down has nowhere to go.
                      s.stepSpinDuration(-1);
                      // Setting a value directly is held to the same limit as stepping: 1 ends up
                      // as 2.
                      s.setSpinDuration(1);
                  },
                  [](const Preference &p) { return p.wheelSpinDuration() == 2.0; },
                  [](const auto &s) { return s.spinDuration() == 2; }},
        WriteCase{"durationStopsAtThirty", std::nullopt, std::nullopt,
                  [](Preference &p) { p.setWheelSpinDuration(30.0); },
                  [](auto &s) {
                      // The upper limit works the same way for both calls: a step from 30 stays at
                      // 30, and 31 ends up as 30.
                      s.stepSpinDuration(+1);
                      s.setSpinDuration(31);
                  },
                  [](const Preference &p) { return p.wheelSpinDuration() == 30.0; },
                  [](const auto &s) { return s.spinDuration() == 30; }}),
    [](const auto &param) { return std::string(param.param.name); });

// Here the sheet is built empty and given its preference store and wheel afterwards, instead of
// receiving a decision in its constructor.
TEST(WheelOptionViewModelTest, FollowsTheWheelScreensDecision) {
    WheelScreenTest::Stores stores;
    stores.add(decision("D"));
    // Declared before the sheet, so the sheet, which is given a pointer to it, is destroyed first.
    ZerezozuWheelViewModel wheel(&stores.store(), &stores.preferences(),
                                 {.scheduler = &stores.time().scheduler()});
    WheelOptionViewModel sheet;
    sheet.setPreferenceStore(&stores.preferences());
    sheet.setWheelViewModel(&wheel);
    // "D" carries no setting of its own for repeats, so nothing is locked yet.
    EXPECT_FALSE(sheet.allowRepeatsLocked());

    // The wheel moves on to the added decision, which forbids repeats. The sheet is told nothing
    // directly, so the lock and the shown value can only reach it through the wheel's view model.
    stores.add(decision("E", false));
    EXPECT_TRUE(sheet.allowRepeatsLocked());
    EXPECT_FALSE(sheet.allowRepeats());
}

} // namespace
