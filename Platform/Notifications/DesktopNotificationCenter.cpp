/*
 * Keeps timed requests, the authorization status and the categories in a JSON file, and presents
 * requests when they fall due. Public calls that read or change this state post work to one queue,
 * so the state needs no lock. One main-scheduler task at a time waits for the next fire date; when
 * it fires, deliverDue runs on the queue, updates and saves the state, and hands the due requests
 * back to the main thread for the presenter. A change to the pending list must be followed by arm,
 * or the timer keeps waiting for an outdated moment.
 */
#include "Platform/Notifications/DesktopNotificationCenter.h"

#include "Platform/Defaults/PrivateFiles.h"
#include "Platform/Defaults/StorageLocations.h"
#include "Platform/Notifications/FreedesktopNotificationPresenter.h"
#include "Platform/Notifications/NotificationCenterState.h"
#include "Platform/Notifications/SerialQueue.h"
#include "ZerezozuCore/Date.h"
#include "ZerezozuCore/Scheduler.h"

#include <QLoggingCategory>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>

namespace Platform::Notifications {

namespace {

Q_LOGGING_CATEGORY(lcCenter, "wheelwise.notifications")

using ZerezozuCore::Date;

// A request counts as due this close to its time, so that rounding between the scheduler's
// clock and the wall clock can never leave it waiting for an instant that has already passed.
constexpr double dueTolerance = 0.001;

// A date already past gives a delay of zero. Rounding up to whole nanoseconds keeps the timer from
// being set short: 1.5 s becomes 1500000000.
ZerezozuCore::Scheduler::Duration delayUntil(const Date &date) {
    const double seconds = std::max(0.0, date.timeIntervalSince(Date::now()));
    return ZerezozuCore::Scheduler::Duration(
        static_cast<ZerezozuCore::Scheduler::Duration::rep>(std::ceil(seconds * 1e9)));
}

} // namespace

// Held by shared_ptr so that scheduler tasks can keep a weak reference and do nothing once the
// centre is gone. Work on the queue captures a plain pointer instead, which relies on the queue
// finishing that work before the other members are destroyed.
struct DesktopNotificationCenter::Shared : std::enable_shared_from_this<Shared> {
    explicit Shared(std::filesystem::path stateFile,
                    std::shared_ptr<NotificationPresenter> initialPresenter)
        : file(std::move(stateFile))
        , presenter(std::move(initialPresenter)) {}

    // ---- on the queue -----------------------------------------------------------------------

    void load();
    std::optional<NotificationError> save() const;
    bool isAuthorized() const;
    void arm();
    void deliverDue();

    // ---- on the main thread -----------------------------------------------------------------

    void present(const std::vector<NotificationRequest> &requests);

    const std::filesystem::path file;
    // May be null until the first delivery; present then makes the default one.
    std::shared_ptr<NotificationPresenter> presenter; // main thread only

    NotificationCenterState state;                                  // queue only
    ZerezozuCore::TaskId deliveryTask = ZerezozuCore::TaskId::none; // queue only
    std::optional<Date> armedFor;                                   // queue only

    // Declared last, so destroyed first: the work it finishes uses the members above.
    SerialQueue queue;
};

void DesktopNotificationCenter::Shared::load() {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return; // nothing scheduled yet
    }
    std::ostringstream text;
    text << stream.rdbuf();
    try {
        const ZerezozuCore::JsonDecoder decoder(NotificationCenterState::fileSettings());
        state = decoder.decode<NotificationCenterState>(text.str());
    } catch (const std::exception &error) {
        // Kept for a person to look at; the centre goes on with nothing scheduled.
        std::filesystem::path aside;
        if (const std::error_code asideError = PrivateFiles::setAside(file, aside)) {
            qCWarning(lcCenter) << "Notification state" << file.c_str()
                                << "unreadable and could not be set aside:"
                                << asideError.message().c_str();
        }
        qCWarning(lcCenter) << "Notification state" << file.c_str() << "unreadable, set aside as"
                            << aside.c_str() << ":" << error.what();
        // The whole state is reset, so the authorization status and categories return to their
        // defaults too, not just the schedule.
        state = NotificationCenterState();
    }
}

std::optional<NotificationError> DesktopNotificationCenter::Shared::save() const {
    const ZerezozuCore::JsonEncoder encoder(NotificationCenterState::fileSettings());
    // The folder has to exist before the file can be put in it. On failure the state in memory
    // stays as it is, and the caller decides whether to pass the error on.
    std::error_code error = PrivateFiles::createFolders(file.parent_path());
    if (!error) {
        error = PrivateFiles::replaceAtomically(file, encoder.encode(state) + "\n");
    }
    if (error) {
        qCWarning(lcCenter) << "Cannot write" << file.c_str() << ":" << error.message().c_str();
        return NotificationError("Cannot save the notification state: " + error.message());
    }
    return std::nullopt;
}

// Provisional and ephemeral permission count as authorized here, since just the two other states
// are ruled out.
bool DesktopNotificationCenter::Shared::isAuthorized() const {
    return state.authorizationStatus != AuthorizationStatus::notDetermined &&
           state.authorizationStatus != AuthorizationStatus::denied;
}

// Makes the timer match the state's next fire date. Calling it again without a change is cheap, so
// callers need not work out whether their change affected the earliest request.
void DesktopNotificationCenter::Shared::arm() {
    const std::optional<Date> next = state.nextFireDate();
    if (next == armedFor && (!next || deliveryTask != ZerezozuCore::TaskId::none)) {
        return; // already waiting for that moment, or for nothing
    }
    ZerezozuCore::Scheduler &scheduler = ZerezozuCore::mainScheduler();
    // The old task is waiting for a different moment. Without cancelling it, two tasks would be
    // pending and deliveryTask could name just one of them.
    if (deliveryTask != ZerezozuCore::TaskId::none) {
        scheduler.cancel(deliveryTask);
        deliveryTask = ZerezozuCore::TaskId::none;
    }
    armedFor = next;
    if (!next) {
        return;
    }
    // The task runs on the main thread while the state belongs to the queue, so it does no more
    // than post deliverDue there.
    deliveryTask = scheduler.schedule(delayUntil(*next), [weak = weak_from_this()] {
        if (const std::shared_ptr<Shared> shared = weak.lock()) {
            shared->queue.post([self = shared.get()] { self->deliverDue(); });
        }
    });
}

void DesktopNotificationCenter::Shared::deliverDue() {
    // The task that led here is spent. Both fields are cleared so that the arm call below neither
    // cancels it nor takes it for one still waiting.
    deliveryTask = ZerezozuCore::TaskId::none;
    armedFor.reset();
    const Date now = Date::now();
    std::vector<NotificationRequest> due;
    std::vector<NotificationCenterState::Pending> waiting;
    for (NotificationCenterState::Pending &pending : state.pending) {
        // With the tolerance of 0.001 s, a request 0.0005 s ahead is delivered now, and one 0.002
        // s ahead waits for the next timer.
        if (pending.fireDate.timeIntervalSince(now) > dueTolerance) {
            waiting.push_back(std::move(pending));
            continue;
        }
        due.push_back(pending.request);
        if (pending.request.trigger.repeats) {
            // The next time after now, even when several went by while the app was not running.
            const double interval = pending.request.trigger.timeInterval;
            // Counts the whole intervals gone by since the fire date. With an interval of 60, a
            // fire date of 100 and now at 250, floor(150 / 60) is 2, so the next date is 100 + 3 *
            // 60 = 280, and the missed times yield one notification. The lower bound of 0 covers a
            // request taken slightly early, where the quotient is negative and floor gives -1; the
            // date still advances by one interval.
            const double missed =
                std::max(0.0, std::floor(now.timeIntervalSince(pending.fireDate) / interval));
            pending.fireDate = pending.fireDate.addingTimeInterval((missed + 1) * interval);
            waiting.push_back(std::move(pending));
        }
    }
    state.pending = std::move(waiting);
    if (!due.empty()) {
        // Written before presentation is scheduled, so that once the write succeeds, a restart
        // does not find the same one-time requests pending again.
        save();
        // A zero delay serves to move to the main thread, where the presenter has to be used. The
        // requests travel by value because the state may change before the task runs.
        ZerezozuCore::mainScheduler().schedule(ZerezozuCore::Scheduler::Duration::zero(),
                                               [weak = weak_from_this(), due = std::move(due)] {
                                                   if (const std::shared_ptr<Shared> shared =
                                                           weak.lock()) {
                                                       shared->present(due);
                                                   }
                                               });
    }
    // Called even when nothing was due, since the timer fields were cleared above and requests may
    // still be waiting.
    arm();
}

void DesktopNotificationCenter::Shared::present(const std::vector<NotificationRequest> &requests) {
    if (!presenter) {
        // Made here, on the main thread, where its bus connection is to live.
        presenter = std::make_shared<FreedesktopNotificationPresenter>();
    }
    for (const NotificationRequest &request : requests) {
        presenter->present(request);
    }
}

std::filesystem::path DesktopNotificationCenter::defaultStateFile() {
    return StorageLocations::homeFolder() / "Library" / "Notifications.json";
}

DesktopNotificationCenter::DesktopNotificationCenter(
    std::filesystem::path stateFile, std::shared_ptr<NotificationPresenter> presenter)
    : m_shared(std::make_shared<Shared>(std::move(stateFile), std::move(presenter))) {
    // Posted from the constructor, ahead of work from any public call, so later work finds the
    // file already loaded.
    m_shared->queue.post([shared = m_shared.get()] {
        shared->load();
        shared->arm();
    });
}

DesktopNotificationCenter::~DesktopNotificationCenter() {
    // deliveryTask belongs to the queue, so it is read here only after the queue's work is done.
    // Cancelling it keeps a timer from outliving the centre.
    m_shared->queue.waitUntilIdle();
    if (m_shared->deliveryTask != ZerezozuCore::TaskId::none) {
        ZerezozuCore::mainScheduler().cancel(m_shared->deliveryTask);
    }
}

const std::filesystem::path &DesktopNotificationCenter::stateFile() const {
    return m_shared->file;
}

void DesktopNotificationCenter::getNotificationSettings(SettingsHandler handler) {
    // The handler is called on the queue, not on the caller's thread; the same holds for the other
    // handlers taken by this class.
    m_shared->queue.post([shared = m_shared.get(), handler = std::move(handler)] {
        handler(NotificationSettings{shared->state.authorizationStatus});
    });
}

void DesktopNotificationCenter::requestAuthorization(AuthorizationOptions options,
                                                     AuthorizationHandler handler) {
    m_shared->queue.post([shared = m_shared.get(), options, handler = std::move(handler)] {
        AuthorizationStatus &status = shared->state.authorizationStatus;
        const AuthorizationStatus before = status;
        // A first request is granted at the level asked for. Later ones can only raise it:
        // provisional becomes authorized on a fuller request, authorized stays so when provisional
        // is asked for, and denied stays denied.
        if (status == AuthorizationStatus::notDetermined) {
            status = options.provisional ? AuthorizationStatus::provisional
                                         : AuthorizationStatus::authorized;
        } else if (status == AuthorizationStatus::provisional && !options.provisional) {
            // Asking for more than provisional: nothing here asks the user, so it is granted.
            status = AuthorizationStatus::authorized;
        }
        std::optional<NotificationError> error;
        if (status != before) {
            error = shared->save();
        }
        if (handler) {
            // The answer follows the state in memory, so a failed save can report permission as
            // granted together with an error.
            handler(shared->isAuthorized(), error);
        }
    });
}

void DesktopNotificationCenter::add(NotificationRequest request, ErrorHandler handler) {
    m_shared->queue.post([shared = m_shared.get(), request = std::move(request),
                          handler = std::move(handler)]() mutable {
        std::optional<NotificationError> error;
        // The checks run in this order and the first failure is the one reported; a rejected
        // request leaves the pending list and the file untouched.
        if (!shared->isAuthorized()) {
            error = NotificationError("Notifications are not allowed for this application");
        } else if (request.identifier.empty()) {
            error = NotificationError("A notification request needs an identifier");
        } else if (const std::optional<std::string> problem = request.trigger.problem()) {
            error = NotificationError("Invalid trigger: " + *problem);
        } else {
            std::vector<NotificationCenterState::Pending> &pending = shared->state.pending;
            // An identifier is pending at most once: adding it again replaces the earlier request
            // and starts its time afresh.
            std::erase_if(pending, [&](const NotificationCenterState::Pending &entry) {
                return entry.request.identifier == request.identifier;
            });
            const Date now = Date::now();
            // Read before the request is moved into the list.
            const double interval = request.trigger.timeInterval;
            pending.push_back({std::move(request), now, now.addingTimeInterval(interval)});
            // Kept for this run even when the file could not be written; the caller hears why.
            error = shared->save();
            shared->arm();
        }
        if (handler) {
            handler(error);
        }
    });
}

void DesktopNotificationCenter::removePendingNotificationRequests(
    std::vector<std::string> identifiers) {
    m_shared->queue.post([shared = m_shared.get(), identifiers = std::move(identifiers)] {
        const std::size_t removed = std::erase_if(
            shared->state.pending, [&](const NotificationCenterState::Pending &entry) {
                return std::find(identifiers.begin(), identifiers.end(),
                                 entry.request.identifier) != identifiers.end();
            });
        // When no identifier matched, neither the file nor the timer needs touching.
        if (removed > 0) {
            shared->save();
            shared->arm();
        }
    });
}

void DesktopNotificationCenter::getPendingNotificationRequests(RequestsHandler handler) {
    m_shared->queue.post([shared = m_shared.get(), handler = std::move(handler)] {
        std::vector<NotificationRequest> requests;
        for (const NotificationCenterState::Pending &entry : shared->state.pending) {
            requests.push_back(entry.request);
        }
        handler(requests);
    });
}

void DesktopNotificationCenter::setNotificationCategories(
    std::vector<NotificationCategory> categories) {
    m_shared->queue.post([shared = m_shared.get(), categories = std::move(categories)]() mutable {
        shared->state.categories = uniqueCategories(std::move(categories));
        // No arm call is needed, as categories do not affect fire dates. A failed save is just
        // logged, because this call has no handler to tell.
        shared->save();
    });
}

void DesktopNotificationCenter::getNotificationCategories(CategoriesHandler handler) {
    m_shared->queue.post([shared = m_shared.get(), handler = std::move(handler)] {
        handler(shared->state.categories);
    });
}

void DesktopNotificationCenter::waitUntilIdle() {
    m_shared->queue.waitUntilIdle();
}

} // namespace Platform::Notifications
