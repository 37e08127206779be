#include "Platform/Tips/FileDatastore.h"
#include "Platform/Tips/RecordingDatastore.h"
#include "Platform/Tips/Tip.h"
#include "Platform/Tips/TipsError.h"
#include "tests/Support/FileText.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

using namespace Platform::Tips;

namespace {

const Parameter<bool> featureUsed{"ExampleTip", "+featureUsed", false};
const Parameter<bool> featureHidden{"ExampleTip", "+featureHidden", false};

// A tip shaped like the app's: shown while one flag is on and the other off, at most 3 times.
class ExampleTip final : public Tip {
public:
    std::string id() const override { return "tip.example"; }
    QString title() const override { return QStringLiteral("Example"); }
    std::vector<Rule> rules() const override {
        return {Rule(featureUsed, [](bool used) { return used; }),
                Rule(featureHidden, [](bool hidden) { return !hidden; })};
    }
    TipOptions options() const override { return {.maxDisplayCount = 3}; }
};

} // namespace

TEST(TipTest, StatusFollowsConfigurationAndRules) {
    struct Case {
        bool configured;
        std::optional<bool> used;
        std::optional<bool> hidden;
        TipStatus expected;
    };
    const Case cases[] = {
        {true, std::nullopt, std::nullopt, TipStatus::pending}, // both at their defaults
        {true, true, false, TipStatus::available},
        {true, true, true, TipStatus::pending},
        {true, false, false, TipStatus::pending},
        {false, true, false, TipStatus::pending}, // rules hold, but not configured yet
    };
    for (const Case &testCase : cases) {
        Datastore store;
        if (testCase.configured) {
            store.configure({});
        }
        if (testCase.used) {
            featureUsed.setValue(*testCase.used, store);
        }
        if (testCase.hidden) {
            featureHidden.setValue(*testCase.hidden, store);
        }
        EXPECT_EQ(ExampleTip().status(store), testCase.expected)
            << "configured " << testCase.configured << " used " << testCase.used.value_or(false)
            << " hidden " << testCase.hidden.value_or(false);
    }
}

TEST(TipTest, EligibilityFollowsParameterChanges) {
    Datastore store;
    store.configure({});
    featureUsed.setValue(true, store);
    EXPECT_TRUE(ExampleTip().shouldDisplay(store));
    featureHidden.setValue(true, store);
    EXPECT_FALSE(ExampleTip().shouldDisplay(store));
    featureHidden.setValue(false, store);
    EXPECT_TRUE(ExampleTip().shouldDisplay(store));
}

TEST(TipTest, MaximumDisplayCountInvalidatesWhateverTheParameters) {
    Datastore store;
    store.configure({});
    featureUsed.setValue(true, store);
    const ExampleTip tip;
    for (int display = 1; display <= 3; ++display) {
        ASSERT_TRUE(tip.shouldDisplay(store)) << "before display " << display;
        tip.recordDisplay(store);
        EXPECT_EQ(store.displayCount(tip.id()), display);
    }
    EXPECT_EQ(tip.status(store), TipStatus::invalidated);
    EXPECT_EQ(tip.invalidationReason(store), InvalidationReason::displayCountExceeded);

    featureHidden.setValue(true, store);
    featureHidden.setValue(false, store);
    EXPECT_EQ(tip.status(store), TipStatus::invalidated);
    tip.recordDisplay(store);
    EXPECT_EQ(store.displayCount(tip.id()), 3) << "an invalidated tip is not shown any more";
}

TEST(TipTest, OnlyAnAvailableTipCountsADisplay) {
    Datastore store;
    store.configure({});
    ExampleTip().recordDisplay(store);
    EXPECT_EQ(store.displayCount("tip.example"), 0);
}

TEST(TipTest, ClosedTipStaysClosedForItsFirstReason) {
    Datastore store;
    store.configure({});
    featureUsed.setValue(true, store);
    const ExampleTip tip;
    tip.invalidate(InvalidationReason::tipClosed, store);
    tip.invalidate(InvalidationReason::actionPerformed, store);
    EXPECT_EQ(tip.status(store), TipStatus::invalidated);
    EXPECT_EQ(tip.invalidationReason(store), InvalidationReason::tipClosed);
}

TEST(TipTest, EveryInstanceStandsForTheSameTip) {
    Datastore store;
    store.configure({});
    featureUsed.setValue(true, store);
    ExampleTip().recordDisplay(store);
    ExampleTip().recordDisplay(store);
    EXPECT_EQ(store.displayCount(ExampleTip().id()), 2);
}

TEST(DatastoreTest, ConfiguresOncePerRun) {
    Datastore store;
    store.configure({.displayFrequency = DisplayFrequency::immediate});
    ASSERT_TRUE(store.configuration());
    EXPECT_EQ(store.configuration()->displayFrequency, DisplayFrequency::immediate);
    try {
        store.configure({});
        FAIL() << "a second configuration must throw";
    } catch (const TipsError &error) {
        EXPECT_EQ(error.code(), TipsError::Code::tipsDatastoreAlreadyConfigured);
    }
}

TEST(DatastoreTest, SignalsRealChangesOnly) {
    Datastore store;
    int changes = 0;
    QObject::connect(&store, &Datastore::changed, [&changes] { ++changes; });
    featureUsed.setValue(true, store);
    featureUsed.setValue(true, store);
    EXPECT_EQ(changes, 1) << "writing the same value again is no change";
    store.configure({});
    store.recordDisplay("tip.example");
    store.invalidate("tip.example", InvalidationReason::tipClosed);
    store.invalidate("tip.example", InvalidationReason::tipClosed);
    EXPECT_EQ(changes, 4);
}

TEST(DatastoreTest, ParameterOfAnotherTypeReadsAsTheDefault) {
    Datastore store;
    store.setParameterValue(featureUsed.id(), "yes");
    EXPECT_FALSE(featureUsed.value(store));
    EXPECT_EQ(featureUsed.id(), "ExampleTip+featureUsed");
}

TEST(FileDatastoreTest, KeepsParametersCountsAndClosedTipsAcrossLaunches) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path file =
        std::filesystem::path(folder.path().toStdString()) / "Tips" / "datastore.json";
    {
        FileDatastore store(file);
        store.configure({});
        featureUsed.setValue(true, store);
        ExampleTip().recordDisplay(store);
        store.invalidate("tip.other", InvalidationReason::tipClosed);
    }
    EXPECT_EQ(readFile(file),
              R"({"parameters":[{"id":"ExampleTip+featureUsed","value":true}],)"
              R"("tips":[{"id":"tip.example","displayCount":1},)"
              R"({"id":"tip.other","displayCount":0,"invalidationReason":"tipClosed"}]})");
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    FileDatastore relaunched(file);
    EXPECT_FALSE(relaunched.isConfigured()) << "the configuration belongs to one run";
    EXPECT_TRUE(featureUsed.value(relaunched));
    EXPECT_EQ(relaunched.displayCount("tip.example"), 1);
    EXPECT_EQ(relaunched.invalidationReason("tip.other"), InvalidationReason::tipClosed);
}

TEST(FileDatastoreTest, UnreadableFileIsSetAsideAndTheDatastoreStartsEmpty) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path root(folder.path().toStdString());
    const std::filesystem::path file = root / "datastore.json";
    const char *broken[] = {"not json", R"({"parameters":[],"tips":[{"id":"a","displayCount":1,)"
                                        R"("invalidationReason":"bored"}]})"};
    for (const char *contents : broken) {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        std::ofstream(file) << contents;

        FileDatastore store(file);
        EXPECT_EQ(store.displayCount("a"), 0);
        EXPECT_FALSE(std::filesystem::exists(file));
        int setAside = 0;
        for (const auto &entry : std::filesystem::directory_iterator(root)) {
            if (entry.path().filename().string().starts_with("datastore.json.corrupt-")) {
                ++setAside;
                EXPECT_EQ(readFile(entry.path()), contents);
            }
        }
        EXPECT_EQ(setAside, 1) << contents;
    }
}

TEST(FileDatastoreTest, ConfigureFailsWhenTheFolderCannotBeMade) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path blocker = std::filesystem::path(folder.path().toStdString()) / "x";
    std::ofstream(blocker) << "a file where the folder should be";
    FileDatastore store(blocker / "datastore.json");
    try {
        store.configure({});
        FAIL() << "expected a TipsError";
    } catch (const TipsError &error) {
        EXPECT_EQ(error.code(), TipsError::Code::tipsDatastoreUnavailable);
    }
    EXPECT_FALSE(store.isConfigured());
}

TEST(RecordingDatastoreTest, InstallsItselfAndRecords) {
    RecordingDatastore outer;
    {
        RecordingDatastore recording;
        EXPECT_EQ(&datastore(), &recording);
        featureUsed.setValue(true);
        featureUsed.setValue(true);
        EXPECT_EQ(recording.parameterWrites(),
                  (std::vector<RecordingDatastore::ParameterWrite>{
                      {"ExampleTip+featureUsed", true}, {"ExampleTip+featureUsed", true}}));

        recording.failConfiguring(TipsError(TipsError::Code::tipsDatastoreUnavailable));
        EXPECT_THROW(recording.configure({}), TipsError);
        EXPECT_FALSE(recording.isConfigured());
        recording.failConfiguring(std::nullopt);
        recording.configure({});
        EXPECT_EQ(recording.configureCalls().size(), 2u);
        EXPECT_TRUE(recording.isConfigured());
    }
    EXPECT_EQ(&datastore(), &outer) << "the previous datastore is back";
}
