#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

// A stream of values from one producer to one reader that buffers every value until it is read.
// The producer yields and finally finishes it; values yielded after that are dropped. The reader
// asks for one value at a time with next(), which answers at once when a value is buffered (or
// the stream has ended) and otherwise when the producer yields or finishes. Main thread.
template<class T>
class AsyncStream {
public:
    using Receiver = std::function<void(std::optional<T>)>;

    static std::shared_ptr<AsyncStream> make() { return std::make_shared<AsyncStream>(); }

    void yield(T value) {
        if (m_finished) {
            return;
        }
        if (m_receiver) {
            deliver(std::move(value));
            return;
        }
        m_buffer.push_back(std::move(value));
    }

    void finish() {
        if (m_finished) {
            return;
        }
        m_finished = true;
        if (m_receiver && m_buffer.empty()) {
            Receiver receiver = std::exchange(m_receiver, {});
            receiver(std::nullopt);
        }
    }

    bool isFinished() const { return m_finished; }

    // The next value; none once the stream has finished and every value was read. One read at a
    // time: a second next() before the first is answered replaces it.
    void next(Receiver receiver) {
        if (!m_buffer.empty()) {
            T value = std::move(m_buffer.front());
            m_buffer.pop_front();
            receiver(std::move(value));
            return;
        }
        if (m_finished) {
            receiver(std::nullopt);
            return;
        }
        m_receiver = std::move(receiver);
    }

private:
    void deliver(T value) {
        Receiver receiver = std::exchange(m_receiver, {});
        receiver(std::move(value));
    }

    std::deque<T> m_buffer;
    Receiver m_receiver;
    bool m_finished = false;
};
