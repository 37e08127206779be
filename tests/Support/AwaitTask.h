#pragma once

#include <QCoro/QCoroTask>
#include <exception>
#include <optional>
#include <utility>

namespace TaskAwait {

// Runs a task to its end on a nested event loop and gives its value, or throws what it threw.
// (QCoro::waitFor alone never returns from a task that throws.)
template<class T>
T await(QCoro::Task<T> task) {
    std::exception_ptr failure;
    const auto run = [](QCoro::Task<T> inner,
                        std::exception_ptr &caught) -> QCoro::Task<std::optional<T>> {
        try {
            co_return co_await std::move(inner);
        } catch (...) {
            caught = std::current_exception();
        }
        co_return std::nullopt;
    };
    std::optional<T> result = QCoro::waitFor(run(std::move(task), failure));
    if (failure) {
        std::rethrow_exception(failure);
    }
    return std::move(*result);
}

inline void await(QCoro::Task<void> task) {
    std::exception_ptr failure;
    const auto run = [](QCoro::Task<void> inner, std::exception_ptr &caught) -> QCoro::Task<bool> {
        try {
            co_await std::move(inner);
        } catch (...) {
            caught = std::current_exception();
        }
        co_return true;
    };
    QCoro::waitFor(run(std::move(task), failure));
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace TaskAwait
