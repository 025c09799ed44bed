#pragma once
// Starting routines as futures on the shared runner, and waiting inside a routine for one
// or several futures. Nothing here cancels a future: futures still running when a wait
// ends go on running on the runner.
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/routines/coroutine_runner.h"
#include "foundation/routines/coroutines.h"
#include "foundation/routines/future.h"

// The list a wait over several futures produces; every step yields the same list.
template <class T>
using ResultList = std::shared_ptr<std::vector<T>>;

template <class T>
using FutureList = std::vector<std::shared_ptr<Future<T>>>;

// Waits for futures, one pass over all of them per frame. The futures are taken once, at
// the first step. A faulted future fails the step with its exception; a cancelled one
// ends the wait; at the end the list holds one result per future, in list order (the
// default for a cancelled or still running one), and the step after that ends the routine.
template <class T>
class AwaitAllRoutine final : public TypedRoutine<ResultList<T>> {
 public:
  using Source = std::function<void(FutureList<T>& into)>;

  explicit AwaitAllRoutine(Source source) : _source(std::move(source)) {}

  bool MoveNext() override {
    if (_finished) return false;
    try {
      return Step();
    } catch (...) {
      _finished = true;  // a failed wait does not go on
      throw;
    }
  }
  const engine::Value& Current() const override { return _current; }
  ResultList<T> TypedCurrent() const override { return _list; }

 private:
  bool Step() {
    if (!_started) {
      _started = true;
      FutureList<T> futures;
      if (!_source) throw engine::NullReferenceException();
      std::exchange(_source, nullptr)(futures);
      _futures = std::move(futures);
      _results.assign(_futures.size(), T{});
      _list = std::make_shared<std::vector<T>>();
      _list->reserve(_futures.size());
      _current = RoutineValue::From(_list);
    }
    if (_producedList) {
      _finished = true;
      return false;
    }
    bool allCompleted = true;
    for (std::size_t i = 0; i < _futures.size(); ++i) {
      const auto& future = _futures[i];
      if (!future) throw engine::NullReferenceException();
      if (future->IsFaulted()) ExceptionUtils::RethrowException(future->Exception());
      if (future->IsRanToCompletion())
        _results[i] = future->Result();
      else if (future->IsCompleted())
        _keepWaiting = false;
      else
        allCompleted = false;
    }
    if (!allCompleted && _keepWaiting) return true;
    _list->insert(_list->end(), _results.begin(), _results.end());
    _producedList = true;
    return true;
  }

  Source _source;
  FutureList<T> _futures;
  std::vector<T> _results;
  ResultList<T> _list;
  engine::Value _current;
  bool _started = false;
  bool _keepWaiting = true;
  bool _producedList = false;
  bool _finished = false;
};

namespace Coroutines {

using ErrorHandler = Future<>::ErrorHandler;
using CancellationTokenPtr = std::shared_ptr<ICancellationToken>;

// Starts the routine as an untyped future on the shared runner (seen through a Cast of
// values); its first step runs during the call.
inline std::shared_ptr<Future<engine::Value>> Start(const engine::RoutinePtr& enumerator, ErrorHandler errorHandler,
                                                    CancellationTokenPtr cancellationToken) {
  return CoroutineRunner::StartTask(enumerator, std::move(errorHandler), std::move(cancellationToken));
}
inline std::shared_ptr<Future<engine::Value>> Start(const engine::RoutinePtr& enumerator) {
  return Start(enumerator, ErrorHandler(), CancellationTokenPtr());
}
inline std::shared_ptr<Future<engine::Value>> Start(const engine::RoutinePtr& enumerator, ErrorHandler errorHandler) {
  return Start(enumerator, std::move(errorHandler), CancellationTokenPtr());
}
inline std::shared_ptr<Future<engine::Value>> Start(const engine::RoutinePtr& enumerator,
                                                    CancellationTokenPtr cancellationToken) {
  return Start(enumerator, ErrorHandler(), std::move(cancellationToken));
}

// Starts the typed routine as a typed future on the shared runner, unwrapped.
template <class T>
std::shared_ptr<Future<T>> Start(const TypedRoutinePtr<T>& enumerator, ErrorHandler errorHandler = {},
                                 CancellationTokenPtr cancellationToken = {}) {
  return CoroutineRunner::StartTask<T>(enumerator, std::move(errorHandler), std::move(cancellationToken));
}
template <class T>
std::shared_ptr<Future<T>> Start(const TypedRoutinePtr<T>& enumerator, CancellationTokenPtr cancellationToken) {
  return Start<T>(enumerator, ErrorHandler(), std::move(cancellationToken));
}

// Starts at once; the routine returned waits for the future (it produces null while the
// future runs, then fails with the future's exception or produces its result).
template <class... Args>
engine::RoutinePtr StartAndAwait(const engine::RoutinePtr& enumerator, Args&&... args) {
  return Start(enumerator, std::forward<Args>(args)...)->Await();
}
template <class T, class... Args>
TypedRoutinePtr<T> StartAndAwait(const TypedRoutinePtr<T>& enumerator, Args&&... args) {
  return Start<T>(enumerator, std::forward<Args>(args)...)->Await();
}

// Starts each routine during the call, in order.
inline FutureList<engine::Value> StartAll(const std::vector<engine::RoutinePtr>& coroutines) {
  FutureList<engine::Value> futures;
  futures.reserve(coroutines.size());
  for (const auto& routine : coroutines) futures.push_back(Start(routine));
  return futures;
}
template <class T>
FutureList<T> StartAll(const std::vector<TypedRoutinePtr<T>>& coroutines) {
  FutureList<T> futures;
  futures.reserve(coroutines.size());
  for (const auto& routine : coroutines) futures.push_back(Start<T>(routine));
  return futures;
}

// The wait over the futures.
template <class T>
TypedRoutinePtr<ResultList<T>> Await(FutureList<T> tasks) {
  return std::make_shared<AwaitAllRoutine<T>>([tasks = std::move(tasks)](FutureList<T>& into) { into = tasks; });
}

// Starts nothing until the returned routine's first step; then calls the spawner for each
// element in order and starts what it returns, before the first pass.
template <class InputT, class Spawner>
auto StartAllAndAwait(std::vector<InputT> source, Spawner spawner) {
  using R = std::remove_cvref_t<std::invoke_result_t<Spawner&, const InputT&>>;
  if constexpr (RoutineTraits::IsTypedRoutineResult<R>) {
    using OutputT = RoutineTraits::TypedOut<R>;
    return TypedRoutinePtr<ResultList<OutputT>>(std::make_shared<AwaitAllRoutine<OutputT>>(
        [source = std::move(source), spawner = std::move(spawner)](FutureList<OutputT>& into) {
          into.reserve(source.size());
          for (const auto& element : source) into.push_back(Start<OutputT>(TypedRoutinePtr<OutputT>(spawner(element))));
        }));
  } else {
    static_assert(RoutineTraits::IsRoutineResult<R>, "the spawner returns a routine");
    return TypedRoutinePtr<ResultList<engine::Value>>(std::make_shared<AwaitAllRoutine<engine::Value>>(
        [source = std::move(source), spawner = std::move(spawner)](FutureList<engine::Value>& into) {
          into.reserve(source.size());
          for (const auto& element : source) into.push_back(Start(RoutineTraits::ToRoutine(spawner(element))));
        }));
  }
}

}  // namespace Coroutines
