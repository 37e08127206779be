/*
 * Runs posted work on one thread by sending it as queued calls to a QObject that lives there; the
 * thread's event loop supplies the order.
 */
#include "Platform/Audio/SerialQueue.h"

#include <QMetaObject>

namespace Platform {

SerialQueue::SerialQueue(const QString &label, QThread::Priority priority)
    : m_context(std::make_unique<QObject>()) {
    m_thread.setObjectName(label);
    m_context->moveToThread(&m_thread);
    m_thread.start(priority);
}

SerialQueue::~SerialQueue() {
    // Queued behind everything posted so far, so that work runs before the thread ends.
    QMetaObject::invokeMethod(
        m_context.get(), [this] { m_thread.quit(); }, Qt::QueuedConnection);
    m_thread.wait();
    // Deleted only after the thread has finished, when no event can still be delivered to it.
    m_context.reset();
}

QString SerialQueue::label() const {
    return m_thread.objectName();
}

void SerialQueue::post(std::function<void()> work) {
    QMetaObject::invokeMethod(m_context.get(), std::move(work), Qt::QueuedConnection);
}

void SerialQueue::postAndWait(const std::function<void()> &work) {
    // A blocking call to its own thread would deadlock. Run inline, the work overtakes anything
    // still queued.
    if (isCurrent()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(m_context.get(), work, Qt::BlockingQueuedConnection);
}

bool SerialQueue::isCurrent() const {
    return QThread::currentThread() == &m_thread;
}

} // namespace Platform
