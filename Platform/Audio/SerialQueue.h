#pragma once

#include <QString>
#include <QThread>
#include <functional>
#include <memory>

namespace Platform {

// Runs work items one at a time, in the order they were posted, on a thread of its own that has
// an event loop (the audio objects made there need one for their timers). Work must not throw.
class SerialQueue {
public:
    explicit SerialQueue(const QString &label,
                         QThread::Priority priority = QThread::InheritPriority);
    SerialQueue(const SerialQueue &) = delete;
    SerialQueue &operator=(const SerialQueue &) = delete;
    // Runs the work posted so far, then ends the thread.
    ~SerialQueue();

    QString label() const;

    // Queues `work` and returns at once. Callable from any thread.
    void post(std::function<void()> work);
    // Queues `work` and waits until it has run; run at once when called on the queue itself.
    void postAndWait(const std::function<void()> &work);

    bool isCurrent() const;

private:
    QThread m_thread;
    std::unique_ptr<QObject> m_context; // lives on m_thread; posted work is delivered to it
};

} // namespace Platform
