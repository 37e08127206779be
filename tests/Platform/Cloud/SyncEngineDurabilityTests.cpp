// What survives a send that is cut short (the app quitting, the process killed) and a send that
// fails for a reason nobody planned for: nothing is lost, nothing is sent twice.

#include "Platform/Cloud/CloudAccounts.h"
#include "Platform/Cloud/SyncEngine.h"
#include "Platform/Cloud/SystemFields.h"
#include "ZerezozuCore/Logger.h"
#include "tests/Platform/Cloud/CloudTestSupport.h"
#include "tests/Support/TemporaryFolder.h"

#include <csignal>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Platform::Cloud;
using namespace CloudTestSupport;
using namespace std::chrono_literals;
using ZerezozuCore::VirtualScheduler;
namespace Events = SyncEngineEvents;

namespace {

std::string name(int index) {
    return "R" + std::to_string(index);
}

// A device's side of sync, reduced to what the engine relies on: it holds its records, takes
// the system fields of what was saved, merges the server's copy after a conflict and queues the
// record again, and keeps each state update (in a file too, when given one, written whole).
class DeviceDelegate : public SyncEngineDelegate {
public:
    explicit DeviceDelegate(int count, std::filesystem::path stateFile = {})
        : m_stateFile(std::move(stateFile)) {
        for (int index = 0; index < count; ++index) {
            records.emplace(name(index), record(name(index), "value " + name(index)));
        }
    }

    QCoro::Task<> handleEvent(SyncEngineEvent event, SyncEngine &engine) override {
        if (auto *update = std::get_if<Events::StateUpdate>(&event)) {
            state = update->stateSerialization;
            if (!m_stateFile.empty()) {
                const std::filesystem::path written = m_stateFile.string() + ".new";
                std::ofstream(written) << state->dump();
                std::filesystem::rename(written, m_stateFile);
            }
        } else if (auto *sent = std::get_if<Events::SentRecordZoneChanges>(&event)) {
            ++sentEvents;
            for (const Record &saved : sent->savedRecords) {
                records.at(saved.recordID().recordName).setSystemFields(saved.systemFields());
            }
            std::vector<PendingRecordZoneChange> again;
            for (const auto &failure : sent->failedRecordSaves) {
                failedCodes.push_back(failure.error.rawCode());
                if (failure.error.code() == CloudError::Code::serverRecordChanged) {
                    Record &mine = records.at(failure.record.recordID().recordName);
                    mine.setSystemFields(failure.error.serverRecord()->systemFields());
                    again.push_back(PendingRecordZoneChange::saveRecord(mine.recordID()));
                }
            }
            engine.state().add(again);
            if (afterSent) {
                afterSent();
            }
        }
        co_return;
    }

    QCoro::Task<std::optional<RecordZoneChangeBatch>>
    nextRecordZoneChangeBatch(SendChangesContext context, SyncEngine &engine) override {
        std::vector<PendingRecordZoneChange> pending = engine.state().firstPendingRecordZoneChanges(
            RecordZoneChangeBatch::maximumSize,
            [&context](const RecordID &id) { return context.options.scope.contains(id); });
        std::function<std::optional<Record>(const RecordID &)> provider =
            [this](const RecordID &id) -> std::optional<Record> {
            return records.at(id.recordName);
        };
        co_return co_await RecordZoneChangeBatch::make(pending, provider);
    }

    std::map<std::string, Record> records;
    std::optional<ZerezozuCore::Json> state;
    std::vector<int> failedCodes;
    int sentEvents = 0;
    std::function<void()> afterSent;

private:
    std::filesystem::path m_stateFile;
};

// Keeps the engine's log lines.
class RecordingLogger : public ZerezozuCore::ZerezozuLoggerProtocol {
public:
    void debug(std::string_view, std::string_view) override {}
    void info(std::string_view message, std::string_view) override { keep(message); }
    void warn(std::string_view message, std::string_view) override { keep(message); }
    void error(std::string_view message, std::string_view) override { keep(message); }

    std::size_t count(std::string_view part) {
        const std::lock_guard lock(m_mutex);
        return static_cast<std::size_t>(
            std::count_if(m_lines.begin(), m_lines.end(), [part](const std::string &line) {
                return line.find(part) != std::string::npos;
            }));
    }

private:
    void keep(std::string_view message) {
        const std::lock_guard lock(m_mutex);
        m_lines.emplace_back(message);
    }

    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

class SyncEngineDurabilityTest : public ::testing::Test {
protected:
    SyncEngineDurabilityTest() {
        accounts.signIn("alice");
        server = std::make_unique<CloudDatabase>(accounts.databaseFile("alice"));
        server->saveZone(zone());
    }

    std::unique_ptr<SyncEngine> makeEngine(SyncEngineDelegate &delegate,
                                           std::optional<ZerezozuCore::Json> state = {}) {
        return std::make_unique<SyncEngine>(SyncEngine::Configuration{
            .cloudRoot = folder.path(),
            .stateSerialization = std::move(state),
            .delegate = &delegate,
            .automaticallySync = false,
            .scheduler = &scheduler,
            // Reported after every batch, so a cut shows what a long send keeps.
            .stateUpdateInterval = 0ms,
        });
    }

    // The state of an engine of "alice" with a save of each of the first `count` records
    // pending.
    static ZerezozuCore::Json everythingPending(int count) {
        SyncEngineState state;
        state.reset("alice");
        std::vector<PendingRecordZoneChange> saves;
        for (int index = 0; index < count; ++index) {
            saves.push_back(PendingRecordZoneChange::saveRecord(recordID(name(index))));
        }
        state.add(saves);
        return state.serialization();
    }

    // Every record of the zone on the server, by name, read as another device would.
    std::map<std::string, Record> serverRecords() {
        std::map<std::string, Record> found;
        const CloudDatabase::ZoneChanges changes = server->zoneChanges(zone(), 0, 1'000'000);
        for (const Record &record : changes.modifications) {
            EXPECT_TRUE(found.emplace(record.recordID().recordName, record).second)
                << "twice: " << record.recordID().recordName;
        }
        return found;
    }

    // Sends until nothing is pending (a few rounds: conflicts are queued again).
    void sendEverything(SyncEngine &engine) {
        for (int round = 0; round < 5 && engine.state().pendingRecordZoneChangeCount() > 0;
             ++round) {
            drive(engine.sendChanges(), scheduler);
        }
        EXPECT_EQ(engine.state().pendingRecordZoneChangeCount(), 0U);
    }

    TemporaryFolder folder{"sync-durability"};
    CloudAccounts accounts{folder.path()};
    std::unique_ptr<CloudDatabase> server;
    VirtualScheduler scheduler;
};

} // namespace

TEST_F(SyncEngineDurabilityTest, ASendCutShortByAQuitOrAKillResumesWithoutLossOrDuplicate) {
    constexpr int count = 1500;
    enum class Cut { quit, kill };
    for (const Cut cut : {Cut::quit, Cut::kill}) {
        SCOPED_TRACE(cut == Cut::quit ? "quit" : "kill");
        server->deleteZone(zone());
        server->saveZone(zone());
        const std::int64_t before = server->currentSequence();
        const std::filesystem::path stateFile = folder.path() / "engine-state.json";
        std::ofstream(stateFile) << everythingPending(count).dump();

        if (cut == Cut::quit) {
            // The app quits while the send is under way: the engine goes, whatever it was doing.
            DeviceDelegate delegate(count, stateFile);
            auto engine = makeEngine(delegate, ZerezozuCore::Json::parse(std::ifstream(stateFile)));
            delegate.afterSent = [&] {
                if (delegate.sentEvents == 4) {
                    // As a quit does: from the main loop, not from inside the engine's event.
                    scheduler.schedule(0ms, [&] { engine.reset(); });
                }
            };
            [[maybe_unused]] QCoro::Task<> send = engine->sendChanges();
            for (int round = 0; engine && round < 1000; ++round) {
                elapse(scheduler, 10ms);
            }
            ASSERT_FALSE(engine);
        } else {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // A device of its own, killed in the middle of its send.
                VirtualScheduler childScheduler;
                DeviceDelegate delegate(count, stateFile);
                delegate.afterSent = [] { std::this_thread::sleep_for(5ms); };
                SyncEngine engine(SyncEngine::Configuration{
                    .cloudRoot = folder.path(),
                    .stateSerialization = ZerezozuCore::Json::parse(std::ifstream(stateFile)),
                    .delegate = &delegate,
                    .automaticallySync = false,
                    .scheduler = &childScheduler,
                    .stateUpdateInterval = 0ms,
                });
                drive(engine.sendChanges(), childScheduler);
                ::_exit(0);
            }
            // Killed once a few batches are in.
            const auto deadline = std::chrono::steady_clock::now() + 30s;
            while (server->currentSequence() - before < count / 3 &&
                   std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(1ms);
            }
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the send ended before the kill";
        }

        const std::size_t onServer = serverRecords().size();
        EXPECT_GT(onServer, 0U);
        EXPECT_LT(onServer, static_cast<std::size_t>(count));
        // What was confirmed before the cut is no longer pending in the state kept.
        const ZerezozuCore::Json kept = ZerezozuCore::Json::parse(std::ifstream(stateFile));
        const std::size_t stillPending =
            SyncEngineState::fromSerialization(kept).pendingRecordZoneChangeCount();
        EXPECT_LT(stillPending, static_cast<std::size_t>(count));
        EXPECT_GE(stillPending, count - onServer);

        // The next start sends the rest; what was sent but not heard of comes back as a conflict
        // and is merged, never saved a second time.
        DeviceDelegate restarted(count);
        auto engine = makeEngine(restarted, kept);
        sendEverything(*engine);
        const std::map<std::string, Record> records = serverRecords();
        ASSERT_EQ(records.size(), static_cast<std::size_t>(count));
        for (const auto &[recordName, record] : records) {
            EXPECT_EQ(record.encryptedValues(), restarted.records.at(recordName).encryptedValues())
                << recordName;
        }
        for (const int code : restarted.failedCodes) {
            EXPECT_EQ(code, static_cast<int>(CloudError::Code::serverRecordChanged));
        }
    }
}

TEST_F(SyncEngineDurabilityTest, AnUnhandledSendErrorKeepsTheChangesPendingUntilItIsLifted) {
    constexpr int count = 250; // three batches
    const struct {
        const char *cause;
        std::function<void(SyncEngine &, bool)> impose;
    } causes[] = {
        {"a full disk", [](SyncEngine &engine, bool on) { engine.setDiskFull(on); }},
        {"a database that cannot be opened",
         [](SyncEngine &engine, bool on) {
             engine.setNetworkFailure(on ? std::optional(CloudError::Code::internalError)
                                         : std::nullopt);
         }},
        {"a code nobody knows",
         [](SyncEngine &engine, bool on) {
             engine.setNetworkFailure(on ? std::optional(static_cast<CloudError::Code>(99))
                                         : std::nullopt);
         }},
    };
    for (const auto &cause : causes) {
        SCOPED_TRACE(cause.cause);
        server->deleteZone(zone());
        server->saveZone(zone());
        auto logger = std::make_shared<RecordingLogger>();
        ZerezozuCore::ZerezozuLoggerConfig::setLogger(logger);

        DeviceDelegate delegate(count);
        // Large values, so that each save needs room of its own in the file.
        for (auto &[recordName, record] : delegate.records) {
            record.encryptedValues().set("value", RecordValue(std::string(8192, 'x')));
        }
        auto engine = makeEngine(delegate, everythingPending(count));
        cause.impose(*engine, true);
        for (int attempt = 0; attempt < 2; ++attempt) {
            drive(engine->sendChanges(), scheduler);
        }
        EXPECT_EQ(engine->state().pendingRecordZoneChangeCount(), static_cast<std::size_t>(count));
        EXPECT_TRUE(serverRecords().empty());
        EXPECT_EQ(delegate.sentEvents, 2) << "one batch per attempt, the rest waits";
        EXPECT_EQ(logger->count("Sending changes failed, 250 stay pending"), 2U)
            << "once per attempt, not per record";

        cause.impose(*engine, false);
        sendEverything(*engine);
        EXPECT_EQ(serverRecords().size(), static_cast<std::size_t>(count));

        // And another device gets them.
        std::size_t fetched = 0;
        struct Counting : SyncEngineDelegate {
            std::size_t &fetched;
            explicit Counting(std::size_t &into)
                : fetched(into) {}
            QCoro::Task<> handleEvent(SyncEngineEvent event, SyncEngine &) override {
                if (auto *zoneChanges = std::get_if<Events::FetchedRecordZoneChanges>(&event)) {
                    fetched += zoneChanges->modifications.size();
                }
                co_return;
            }
            QCoro::Task<std::optional<RecordZoneChangeBatch>>
            nextRecordZoneChangeBatch(SendChangesContext, SyncEngine &) override {
                co_return std::nullopt;
            }
        } counting(fetched);
        auto secondDevice = makeEngine(counting);
        drive(secondDevice->fetchChanges(), scheduler);
        EXPECT_EQ(fetched, static_cast<std::size_t>(count));
        ZerezozuCore::ZerezozuLoggerConfig::setLogger(nullptr);
    }
}

TEST_F(SyncEngineDurabilityTest,
       TheWorkerWritesTheNextBatchesWhileOneIsTakenAndADiskFullMeanwhileLosesNothing) {
    constexpr int count = 1000; // ten batches
    DeviceDelegate delegate(count);
    auto engine = makeEngine(delegate, everythingPending(count));
    const std::size_t ahead = SyncEngine::sendBatchesAhead;
    const std::size_t batch = RecordZoneChangeBatch::maximumSize;
    std::size_t onServerWhenTaken = 0;
    delegate.afterSent = [&] {
        if (delegate.sentEvents != 2) {
            return;
        }
        // The second batch is being taken: the ones after it are on their way already.
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (server->zoneChanges(zone(), 0, 1'000'000).modifications.size() <
                   (2 + ahead - 1) * batch &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
        onServerWhenTaken = server->zoneChanges(zone(), 0, 1'000'000).modifications.size();
        engine->setDiskFull(true);
    };
    drive(engine->sendChanges(), scheduler);
    EXPECT_EQ(onServerWhenTaken, (2 + ahead - 1) * batch);

    // What the server has is confirmed, what it lacks stays pending.
    const std::map<std::string, Record> saved = serverRecords();
    EXPECT_LT(saved.size(), static_cast<std::size_t>(count));
    for (const auto &[recordName, record] : delegate.records) {
        EXPECT_NE(saved.contains(recordName),
                  engine->state().hasPendingRecordZoneChange(
                      PendingRecordZoneChange::saveRecord(record.recordID())))
            << recordName;
    }

    engine->setDiskFull(false);
    sendEverything(*engine);
    EXPECT_EQ(serverRecords().size(), static_cast<std::size_t>(count));
    EXPECT_TRUE(delegate.failedCodes.size() > 0);
}
