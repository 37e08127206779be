#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

// A suspension that one callback ends, once: a coroutine awaits wait(), and the first resume()
// or resumeThrowing() gives it its value or error; later ones do nothing. The waiting coroutine
// continues from the event loop, never inside the callback that resumed it. Main thread.
template<class T>
class OneShotContinuation {
    // Declared before the awaiter that holds it.
    struct State {
        bool finished = false;
        std::optional<T> value;
        std::exception_ptr error;
        std::coroutine_handle<> waiter;
    };

public:
    OneShotContinuation()
        : m_state(std::make_shared<State>()) {}

    void resume(T value) {
        if (m_state->finished) {
            return;
        }
        m_state->value = std::move(value);
        finish();
    }
    void resumeThrowing(std::exception_ptr error) {
        if (m_state->finished) {
            return;
        }
        m_state->error = std::move(error);
        finish();
    }
    template<class Error>
    void resumeThrowing(const Error &error) {
        resumeThrowing(std::make_exception_ptr(error));
    }
    bool isFinished() const { return m_state->finished; }

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->finished; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { state->waiter = waiter; }
        T await_resume() {
            if (state->error) {
                std::rethrow_exception(state->error);
            }
            return std::move(*state->value);
        }
    };
    Awaiter wait() const { return Awaiter{m_state}; }

private:
    friend struct Awaiter;

    void finish() {
        m_state->finished = true;
        if (!m_state->waiter) {
            return;
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [state = m_state] {
                if (std::coroutine_handle<> waiter = std::exchange(state->waiter, {})) {
                    waiter.resume();
                }
            },
            Qt::QueuedConnection);
    }

    std::shared_ptr<State> m_state;
};
