#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <exception>
#include <memory>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>
#include <type_traits>
#include <utility>
#include <variant>

namespace BackgroundDetail {

template<typename Value>
using Outcome = std::variant<Value, std::exception_ptr>;

// Waits for the outcome and hands it on as a result or as the exception it holds.
template<typename Result, typename Value>
QCoro::Task<Result> awaitOutcome(QFuture<Outcome<Value>> future) {
    Outcome<Value> outcome = co_await future;
    if (outcome.index() == 1) {
        std::rethrow_exception(std::get<1>(outcome));
    }
    if constexpr (!std::is_void_v<Result>) {
        co_return std::move(std::get<0>(outcome));
    }
}

} // namespace BackgroundDetail

// Runs `work` on the shared thread pool and resumes the awaiting coroutine on its own thread
// with the result, or with the exception `work` threw. `work` must use only what it was given.
// A plain function, not a coroutine: `work` is handed to the pool before anything suspends.
template<typename Work>
auto runInBackground(Work work) -> QCoro::Task<std::invoke_result_t<Work &>> {
    using Result = std::invoke_result_t<Work &>;
    using Value = std::conditional_t<std::is_void_v<Result>, std::monostate, Result>;
    using Outcome = BackgroundDetail::Outcome<Value>;

    auto promise = std::make_shared<QPromise<Outcome>>();
    QFuture<Outcome> future = promise->future();
    promise->start();
    auto job = std::make_shared<Work>(std::move(work));
    QThreadPool::globalInstance()->start([promise, job] {
        try {
            if constexpr (std::is_void_v<Result>) {
                (*job)();
                promise->addResult(Outcome(std::in_place_index<0>));
            } else {
                promise->addResult(Outcome(std::in_place_index<0>, (*job)()));
            }
        } catch (...) {
            promise->addResult(Outcome(std::in_place_index<1>, std::current_exception()));
        }
        promise->finish();
    });
    return BackgroundDetail::awaitOutcome<Result, Value>(std::move(future));
}
