/*
 * Keeps the subscriptions of a cancellation token and runs them once on Cancel.
 */
#include "foundation/routines/cancellation_token.h"

#include <algorithm>
#include <exception>

CancellationToken::CancellationToken() {
  static const CallbackPtr nothing = std::make_shared<const Callback>([](CancellationToken&) {});
  Canceled.Add(nothing);
}

void CancellationToken::CanceledEvent::Add(CallbackPtr callback) {
  if (callback) _callbacks.push_back(std::move(callback));
}

CancellationToken::CallbackPtr CancellationToken::CanceledEvent::Add(Callback callback) {
  auto ptr = std::make_shared<const Callback>(std::move(callback));
  Add(ptr);
  return ptr;
}

void CancellationToken::CanceledEvent::Remove(const CallbackPtr& callback) {
  // Searches from the back: with [a, b, a], removing a leaves [a, b]. A reverse iterator's base()
  // lies one past its element, hence the std::next.
  auto it = std::find(_callbacks.rbegin(), _callbacks.rend(), callback);
  if (it != _callbacks.rend()) _callbacks.erase(std::next(it).base());
}

void CancellationToken::Cancel() {
  if (_canceled) return;
  // Iterating a copy lets callbacks subscribe or unsubscribe; the flag, set before they run, makes
  // a nested Cancel return at once.
  std::vector<CallbackPtr> taken = Canceled._callbacks;
  _canceled = true;
  std::exception_ptr first;
  for (const CallbackPtr& callback : taken) {
    try {
      if (*callback) (*callback)(*this);
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  Canceled._callbacks.clear();
  if (first) std::rethrow_exception(first);
}
